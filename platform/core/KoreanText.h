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

// The text of a file that the programs write and a Korean Windows may have written: a UTF-8
// byte-order mark decides UTF-8 (it is dropped); bytes that are no UTF-8 are CP949. Valid UTF-8
// without a mark whose letters beyond ASCII all lie in U+0080-U+07FF (none of them Hangul) may
// be either, since 345 syllables of the code page are such two-byte letters ("천체" is the
// bytes of "õü"): the reading that is plausible text for a field of these files wins. It is
// CP949 when the code page reads Hangul syllables alone and the UTF-8 reading holds no control
// character, unless the UTF-8 reading holds an accented Latin word (an accented letter of
// U+00C0-U+017F beside an ASCII letter: "Café", "Zoë"; or one standing as a word among ASCII
// words: "à la carte"), or the code page would read a lone syllable glued between Latin
// letters, digits or signs ("25°C" would be "25째C"); else UTF-8.
QString decodeUtf8OrCp949(const QByteArray &bytes);

// The UTF-8 bytes of a whole file of ours as they are to be written: with a byte-order mark in
// front only when decodeUtf8OrCp949 would read the bare bytes as another text (a file whose only
// letters beyond ASCII are "õü", say, which the code page reads as "천체"), so that such a file
// reads back exactly as it was written and every other is written as it stands, without a mark.
QByteArray utf8ThatReadsBack(const QByteArray &utf8);

// Page bytes to text: UTF-8 unless the bytes are not valid UTF-8 or the page (or its
// Content-Type charset) declares a Korean legacy encoding, in which case CP949 (a superset of
// EUC-KR). A multi-byte character cut off at the end of the bytes is dropped, not garbled.
QString decodePageText(const QByteArray &bytes, const QByteArray &contentType = {});

} // namespace platform
