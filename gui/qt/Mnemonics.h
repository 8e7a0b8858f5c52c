#pragma once
// Captions of the resource module mark a mnemonic with '&' ("&&" is a literal '&') and
// put a shortcut text after '\t', as Qt does; these helpers convert them.

#include <QString>
#include <string>

namespace platform::qt {

// The caption for a Qt widget that understands '&' (buttons, menus, labels with a buddy).
QString caption(const std::string& text);
// The caption as drawn, without mnemonic marks and without the shortcut text.
QString plainCaption(const std::string& text);

}  // namespace platform::qt
