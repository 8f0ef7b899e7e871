// The file-dialog class of both programs: the open and save dialogs as one call each, with the
// answers handed back in the arguments, over the platform's dialog seam. Each caller makes a
// fresh instance for one dialog.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class QWidget;

namespace platform {
struct FileChoice;
}

namespace common {

// What every file dialog starts with when the caller gives no filter.
inline const QString kAllFilesFilter = QStringLiteral("All (*.*)| *.*");

// The open dialog's arguments; the ones marked out come back changed.
struct OpenFileArgs {
    QString Filename;            // in: initial name; out: the chosen path
    QString FileTitle;           // out: the chosen file's name without its folder
    bool FileMustExist = true;
    bool MultiSelect = false;
    bool ReadOnly = false;       // in/out: set when the returned flags hold the read-only mark
    bool HideReadOnly = false;
    QString Filter = kAllFilesFilter; // in: "desc|pattern|…"; out: the chosen pair, desc NUL pattern
    qint32 FilterIndex = 1;      // in: the pair shown first; out: the pair chosen (-1 on cancel)
    QString InitDir;
    QString DlgTitle;
    QString DefaultExt;
    QWidget *Owner = nullptr;    // none: no owner window
    qint32 flags = 0;            // in: further flags; out: the flags the dialog was shown with
};

struct SaveFileArgs {
    QString Filename;
    QString FileTitle;
    bool OverWritePrompt = true;
    QString Filter = kAllFilesFilter;
    qint32 FilterIndex = 1;      // out: 0 on cancel
    QString InitDir;
    QString DlgTitle;
    QString DefaultExt;
    QWidget *Owner = nullptr;
    qint32 flags = 0;
};

class cCommonDialog
{
public:
    qint32 APIReturn() const { return m_apiReturn; }
    qint32 ExtendedError() const { return m_extendedError; }

    // True when the person chose a file; on cancel every output is cleared.
    bool VBGetOpenFileName(OpenFileArgs &args);
    bool VBGetSaveFileName(SaveFileArgs &args);

    // The name of a file without its folder, or an empty text for a name that has none.
    QString VBGetFileTitle(const QString &sFile) const;

    // The colour picker: true with Color set to the choice; false with Color -1.
    bool VBChooseColor(qint32 &Color, QWidget *Owner = nullptr);
    // The kept colours into the custom colours, and back.
    void GetCustomColor();
    void LetCustomColor();
    // Custom colour number i (0 to 15); -1 for any other number, whose write is ignored.
    qint32 CustomColor(int i);
    void setCustomColor(int i, qint32 colour);

private:
    template <class Args>
    bool handBack(Args &a, const platform::FileChoice &choice, qint32 flags, qint32 cancelIndex);
    void fillCustomColours();

    qint32 m_apiReturn = 0;
    qint32 m_extendedError = 0;
    std::array<qint32, 16> m_custom{};
    bool m_customFilled = false;
    std::array<qint32, 16> m_kept{};
};

} // namespace common
