#pragma once

namespace tsl {

// The scan dialog as data and handlers; the widgets only render it.
class ScanDialog {
public:
};

}  // namespace tsl
