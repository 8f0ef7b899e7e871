// Korean text as Korean Windows and the registration server write it: Microsoft's code page
// 949 (EUC-KR and the 8,822 syllables it adds), one decoder for settings, workbooks and pages.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// CP949 (Microsoft's 949) bytes to text. A bad pair reads as one replacement character and the
// reading goes on; a lead byte cut off at the end is dropped, not garbled. The toolkit's own
// "CP949" codec is IBM's 949 under ICU and misreads most of the added syllables, so it is never
// used for these files.
QString decodeCp949(const QByteArray &bytes);

// UTF-8 when the bytes are valid UTF-8, else CP949: the text of a file of ours that a Korean
// Windows may have written. Valid UTF-8 whose letters beyond ASCII all lie in U+0080-U+07FF
// (none of them Hangul) is CP949 too, when it reads as CP949 without a bad pair: 345 syllables
// of the code page are such two-byte letters. A UTF-8 byte-order mark is dropped.
QString decodeUtf8OrCp949(const QByteArray &bytes);

// Page bytes to text: UTF-8 unless the bytes are not valid UTF-8 or the page (or its
// Content-Type charset) declares a Korean legacy encoding, in which case CP949 (a superset of
// EUC-KR). A multi-byte character cut off at the end of the bytes is dropped, not garbled.
QString decodePageText(const QByteArray &bytes, const QByteArray &contentType = {});

} // namespace platform
