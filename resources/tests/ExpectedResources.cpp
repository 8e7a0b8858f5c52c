#include "ExpectedResources.h"

#include "platform/ResourceFormat.h"

namespace tosquel::test {
namespace {

std::vector<ExpectedControl> spinEntries(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& editAndSpin) {
    std::vector<ExpectedControl> controls;
    for (const auto& [edit, spin] : editAndSpin) {
        // The edits start read-only; the dialog opens them after the first read.
        controls.push_back({edit, Role::Edit, kResStyleReadOnly});
        controls.push_back({spin, Role::ScrollBar});
    }
    return controls;
}

std::vector<ExpectedControl> with(std::vector<ExpectedControl> controls, const std::vector<ExpectedControl>& more) {
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

}  // namespace

const std::vector<ExpectedString>& expectedStrings() {
    static const std::vector<ExpectedString> strings = [] {
        std::vector<ExpectedString> all = {
            // General captions and the reference windows' success text.
            {2, {}},
            {3, {}},
            // The parameter dialog's refusal of a device text (gets the text) and a failed store.
            {31047, {"s"}},
            {31048, {}},
            // File > Exit while a function runs (its name).
            {31077, {"s"}},
            // A reference set read in part.
            {31049, {}},
            // Confirmations, results and errors of the function windows.
            {31006, {}},
            {31013, {}},
            {31016, {}},
            {31017, {}},
            {31018, {}},
            {31020, {}},
            {31021, {}},
            {31023, {"s"}},
            {31024, {}},
            {31025, {}},
            {31026, {}},
            {31027, {"i", "i"}},
            {31028, {}},
            // FRAM image files: missing, unreadable, wrong size; a save that succeeded.
            {31070, {"s"}},
            {31071, {"s"}},
            {31072, {"s", "s"}},
            {31073, {"i", "s"}},
            // A FRAM load's backup, read-back and interruption.
            {31078, {"s"}},
            {31079, {"s"}},
            {31080, {"i", "i", "i", "s"}},
            {31081, {"i", "i", "s"}},
            {31082, {"s", "s"}},
            {31083, {}},
            {31084, {"s"}},
            // A download's wait for the first greeting ran out (seconds), or was cancelled.
            {31085, {"i"}},
            {31086, {}},
            // An image file that cannot be sent (the reason).
            {31087, {"s"}},
            // Cancel between two lines of a download (image, bytes sent, length).
            {31090, {"i", "i", "i"}},
            // Reference positions: an entry refused at Write, the write stopped, a stored offset written.
            {31074, {"s", "s", "i", "i"}},
            {31075, {"s"}},
            {31076, {"s", "i"}},
            {31088, {}},
            {31089, {"s"}},
            {31032, {}},
            {31033, {}},
            {31034, {}},
            {31035, {}},
            {31040, {}},
            {31041, {}},
            {31044, {"s"}},
            {31045, {}},
            // The event display's gate value that could not be read.
            {31050, {}},
            {32793, {}},
            {32797, {}},
            // Auto-detection status; 31039 gets the device id, 31046 the id where it stopped.
            {31037, {}},
            {31038, {}},
            {31039, {"i"}},
            {31046, {"i"}},
            // Wait texts of the downloads.
            {31206, {}},
            {31207, {}},
            {31208, {}},
            {31209, {}},
            {31304, {}},
            // The PV monitor's failed checksum test.
            {31216, {}},
            // Open-file dialogs of the downloads.
            {32226, {}},
            {32227, {}},
            {32228, {}},
            {32229, {}},
            // Trace window and serial port.
            {31300, {}},
            {31301, {}},
            {31302, {}},
            {31303, {}},
            {31305, {}},
            // The port that did not take 9600 8N1: the device and the reason.
            {31313, {"s", "s"}},
            // Error box of the function windows; 32233 gets the two status characters.
            {32231, {}},
            {32232, {}},
            {32233, {"c", "c"}},
            {32234, {}},
            {32235, {"s", "s", "s"}},
            // Prompts of the main frame's commands (status bar and tool tips).
            {32202, {}},
            {32212, {}},
            {32788, {}},
            {32789, {}},
            {32790, {}},
            {32791, {}},
            {32792, {}},
            {32795, {}},
            {32796, {}},
            {32798, {}},
            {32800, {}},
            {32801, {}},
            {32802, {}},
            {57664, {}},
            {57665, {}},
            {kUnknownEventText, {}},
        };
        for (const auto& section : profileNames()) {
            all.push_back({section.section, {}});
            for (auto value : section.values) all.push_back({value, {}});
        }
        for (std::uint32_t i = 0; i < kEventTextCount; ++i) all.push_back({kFirstEventText + i, {}});
        for (std::uint32_t i = 0; i < kSelfTestTextCount; ++i) all.push_back({kFirstSelfTestText + i, {}});
        return all;
    }();
    return strings;
}

const std::vector<ProfileSection>& profileNames() {
    static const std::vector<ProfileSection> names = {
        {31008, {31009, 31036}},                       // device text and model name
        {31014, {31015, 31019}},                       // COM port and error display
        {31210, {31211, 31212, 31213, 31214, 31215}},  // PV boot monitor texts
        {31042, {31043}},                              // panel password reset value
    };
    return names;
}

const std::vector<ExpectedDialog>& expectedDialogs() {
    static const std::vector<ExpectedDialog> dialogs = {
        // About box.
        {100, {{kIdOk, Role::Button}}},
        // Interface configuration: COM1 to COM4 as one radio group, the device of each,
        // error display.
        {101,
         {{105, Role::Radio, kResStyleGroup},
          {106, Role::Radio},
          {107, Role::Radio},
          {108, Role::Radio},
          {111, Role::Combo},
          {112, Role::Combo},
          {113, Role::Combo},
          {114, Role::Combo},
          {170, Role::CheckBox},
          {kIdOk, Role::Button},
          {kIdCancel, Role::Button}}},
        // Transfer progress: bytes and percentage, bar, time left, Cancel.
        {137,
         {{166, Role::ShownText},
          {167, Role::ShownText},
          {168, Role::Progress},
          {169, Role::ShownText},
          {kIdCancel, Role::Button}}},
        // Reference positions, Pellora: nine offsets, three reference values; OK writes.
        {138, with(spinEntries({{175, 180},
                                {176, 181},
                                {183, 182},
                                {185, 184},
                                {187, 186},
                                {189, 188},
                                {191, 190},
                                {193, 192},
                                {195, 194},
                                {172, 177},
                                {173, 178},
                                {174, 179}}),
                   {{kIdOk, Role::Button}, {kIdCancel, Role::Button}})},
        // Event display.
        {139,
         {{183, Role::ListBox, kResStyleHScroll},
          {182, Role::ListBox},
          {184, Role::Combo},
          {105, Role::Combo},
          {106, Role::Combo},
          {107, Role::Combo},
          {108, Role::Combo},
          {109, Role::Combo},
          {192, Role::Static},
          {186, Role::ShownText},
          {189, Role::Button},
          {187, Role::Button},
          {190, Role::Button},
          {236, Role::Button},
          {kIdOk, Role::Button}}},
        // Parameters: model and device combo boxes, auto-detect button, password reset value.
        {140,
         {{191, Role::Combo},
          {192, Role::Combo},
          {231, Role::Button},
          {232, Role::Edit},
          {kIdOk, Role::Button},
          {kIdCancel, Role::Button}}},
        // Self test: eight fields.
        {146,
         {{206, Role::ShownText},
          {205, Role::ShownText},
          {204, Role::ShownText},
          {203, Role::ShownText},
          {202, Role::ShownText},
          {201, Role::ShownText},
          {200, Role::ShownText},
          {199, Role::ShownText},
          {kIdOk, Role::Button}}},
        // Reference positions, Tessiva: eleven offsets, three reference values; OK writes.
        {147, with(spinEntries({{218, 222},
                                {210, 223},
                                {211, 224},
                                {212, 225},
                                {213, 226},
                                {197, 196},
                                {214, 227},
                                {215, 228},
                                {216, 229},
                                {217, 230},
                                {199, 198},
                                {207, 219},
                                {208, 220},
                                {209, 221}}),
                   {{kIdOk, Role::Button}, {kIdCancel, Role::Button}})},
        // Auto-detection: progress, scan list, status; OK confirms, Cancel leaves.
        {148,
         {{235, Role::Progress},
          {233, Role::ListBox},
          {234, Role::Static},
          {kIdOk, Role::Button},
          {kIdCancel, Role::Button}}},
        // Reference positions, Varnis: 27 offsets, three reference values; button 3 writes.
        {151, with(spinEntries({{243, 244}, {260, 269}, {261, 268}, {262, 267}, {263, 266}, {264, 265},
                                {258, 259}, {250, 254}, {251, 255}, {252, 256}, {253, 257}, {204, 205},
                                {222, 246}, {235, 247}, {236, 248}, {245, 249}, {202, 203}, {270, 271},
                                {272, 273}, {274, 275}, {218, 231}, {219, 232}, {220, 233}, {221, 234},
                                {200, 201}, {276, 277}, {278, 279}, {239, 240}, {238, 241}, {237, 242}}),
                   {{3, Role::Button}, {kIdCancel, Role::Button}})},
        // Wait window: one text and Cancel.
        {152, {{234, Role::Static}, {kIdCancel, Role::Button}}},
    };
    return dialogs;
}

const std::vector<TextPlacement>& textPlacements() {
    static const std::vector<TextPlacement> placements = [] {
        std::vector<TextPlacement> all = {
            {31206, 152, 234}, {31207, 152, 234}, {31208, 152, 234},
            {31209, 152, 234}, {31304, 152, 234}, {31037, 148, 234},
            {31038, 148, 234}, {31039, 148, 234}, {kUnknownEventText, 139, 186},
            {31050, 139, 192},
        };
        for (std::uint32_t i = 0; i < kEventTextCount; ++i) all.push_back({kFirstEventText + i, 139, 186});
        for (std::uint32_t i = 0; i < kSelfTestTextCount; ++i) all.push_back({kFirstSelfTestText + i, 146, 206});
        return all;
    }();
    return placements;
}

const std::vector<std::uint32_t>& mainFrameCommands() {
    static const std::vector<std::uint32_t> commands = {32202, 32212, 32788, 32789, 32796, 32790, 32791, 32792,
                                                        32795, 32798, 32800, 32801, 32802, 57664, 57665};
    return commands;
}

const std::vector<std::uint32_t>& toolbarButtons() {
    static const std::vector<std::uint32_t> buttons = {32795, 32798, 32802, 32789, 32788, 32796,
                                                       32790, 32801, 32791, 32800, 57664};
    return buttons;
}

const std::vector<std::uint32_t>& fileFilters() {
    static const std::vector<std::uint32_t> filters = {31026, 32227, 32229};
    return filters;
}

}  // namespace tosquel::test
