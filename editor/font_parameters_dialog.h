#pragma once

namespace tsl {

// The font parameters dialog as data and handlers; the widgets only render it.
class FontParametersDialog {
public:
};

}  // namespace tsl
