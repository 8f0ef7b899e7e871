// The toolkit's own texts (dialog buttons such as "예"/"아니요", file dialog captions) in Korean,
// whatever the machine's locale: the whole interface is Korean.
#pragma once

class QCoreApplication;

namespace platform {

// Loads the toolkit's Korean translation when the system has it; false when it does not, in
// which case the toolkit's texts stay in English.
bool installToolkitTranslation(QCoreApplication &app);

} // namespace platform
