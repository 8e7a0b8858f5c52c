#pragma once
// What the service tool asks of its resource module, written down as plain data: every
// string with the printf conversions the program passes it, every dialog template with
// the controls the program addresses, the commands of the main frame and the profile
// names.

#include <cstdint>
#include <string>
#include <vector>

namespace tosquel::test {

// The kinds of control the program relies on. Some roles admit more than one kind of
// the module's format: a text the program only shows may be a static text or a read-only
// edit; a button may be the default one; a combo box may have an edit field or not.
enum class Role { Static, ShownText, Edit, Button, Radio, CheckBox, ListBox, Combo, ScrollBar, Progress };

struct ExpectedControl {
    std::uint32_t id;
    Role role;
    std::uint32_t requiredStyle = 0;
};

struct ExpectedDialog {
    std::uint32_t id;
    std::vector<ExpectedControl> controls;
};

struct ExpectedString {
    std::uint32_t id;
    std::vector<std::string> conversions;  // as TextMetrics' printfConversions gives them
};

struct ProfileSection {
    std::uint32_t section;
    std::vector<std::uint32_t> values;
};

// A text the program puts into a control of a template: it must fit there.
struct TextPlacement {
    std::uint32_t stringId;
    std::uint32_t dialogId;
    std::uint32_t controlId;
};

inline constexpr std::uint32_t kIdOk = 1;
inline constexpr std::uint32_t kIdCancel = 2;
inline constexpr std::uint32_t kIdLabel = 0xFFFF;

const std::vector<ExpectedString>& expectedStrings();
const std::vector<ExpectedDialog>& expectedDialogs();
const std::vector<ProfileSection>& profileNames();
const std::vector<TextPlacement>& textPlacements();

// Commands of the main frame's menu and toolbar.
const std::vector<std::uint32_t>& mainFrameCommands();
// Toolbar buttons in order, without the separator: one image each.
const std::vector<std::uint32_t>& toolbarButtons();
// Strings used as file-type filters of the open and save dialogs.
const std::vector<std::uint32_t>& fileFilters();

// The event display's description strings: one per code of its list, then the text for
// codes outside it.
inline constexpr std::uint32_t kFirstEventText = 57800;
inline constexpr std::uint32_t kEventTextCount = 195;
inline constexpr std::uint32_t kUnknownEventText = 57673;
// The self test's result texts, 57668 + result code.
inline constexpr std::uint32_t kFirstSelfTestText = 57668;
inline constexpr std::uint32_t kSelfTestTextCount = 5;

}  // namespace tosquel::test
