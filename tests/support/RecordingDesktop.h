// A desktop for tests: installed for its lifetime, it records every request instead of opening
// or starting anything, answers with scripted results and keeps a clipboard of its own.
#pragma once

#include "platform/Desktop.h"

#include <deque>
#include <vector>

enum class DesktopRequestKind { OpenUrl, OpenFolder, OpenTextFile, StartProgram };

struct DesktopRequest {
    DesktopRequestKind kind = DesktopRequestKind::OpenUrl;
    QString target; // URL, path or program
    QStringList arguments;
    QString workingFolder;
    bool hidden = false;
};

class RecordingDesktop : public platform::Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop &) = delete;
    RecordingDesktop &operator=(const RecordingDesktop &) = delete;

    // Results for the coming requests, in order; once they run out every request gets the default.
    RecordingDesktop &queueResult(bool accepted);
    void setDefaultResult(bool accepted) { m_default = accepted; }

    const std::vector<DesktopRequest> &requests() const { return m_requests; }
    // The clipboard's texts in the order they were set (a clear records an empty text).
    const QStringList &clipboardHistory() const { return m_clipboardHistory; }

    bool openUrl(const QString &url) override;
    bool openFolder(const QString &path) override;
    bool openTextFile(const QString &path, platform::OpenerFailed failed = {}) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder = {}, bool hidden = false) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override { return m_clipboard; }
    void clearClipboard() override;

private:
    bool record(DesktopRequest request);

    platform::Desktop *m_previous = nullptr;
    std::vector<DesktopRequest> m_requests;
    std::deque<bool> m_results;
    bool m_default = true;
    QString m_clipboard;
    QStringList m_clipboardHistory;
};
