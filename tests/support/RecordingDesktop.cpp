/*
 * Takes the place of the platform's desktop while it lives. Each open or start request becomes one
 * DesktopRequest passed to record, which stores it and picks the answer; the clipboard calls
 * bypass record and touch only the current text and its history.
 */
#include "RecordingDesktop.h"

RecordingDesktop::RecordingDesktop()
    : m_previous(platform::setDesktop(this))
{
}

// Puts back what setDesktop returned at construction, so nested instances must go in reverse
// order.
RecordingDesktop::~RecordingDesktop()
{
    platform::setDesktop(m_previous);
}

RecordingDesktop &RecordingDesktop::queueResult(bool accepted)
{
    m_results.push_back(accepted);
    return *this;
}

bool RecordingDesktop::record(DesktopRequest request)
{
    m_requests.push_back(std::move(request));
    // One request uses up one result: after queueResult(false) alone, the first returns false and
    // the next m_default.
    if (m_results.empty())
        return m_default;
    const bool result = m_results.front();
    m_results.pop_front();
    return result;
}

bool RecordingDesktop::openUrl(const QString &url)
{
    return record({DesktopRequestKind::OpenUrl, url, {}, {}, false});
}

bool RecordingDesktop::openFolder(const QString &path)
{
    return record({DesktopRequestKind::OpenFolder, path, {}, {}, false});
}

bool RecordingDesktop::openTextFile(const QString &path, platform::OpenerFailed)
{
    return record({DesktopRequestKind::OpenTextFile, path, {}, {}, false});
}

bool RecordingDesktop::startProgram(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder, bool hidden)
{
    return record({DesktopRequestKind::StartProgram, program, arguments, workingFolder, hidden});
}

void RecordingDesktop::setClipboardText(const QString &text)
{
    m_clipboard = text;
    m_clipboardHistory << text;
}

void RecordingDesktop::clearClipboard()
{
    m_clipboard.clear();
    m_clipboardHistory << QString();
}
