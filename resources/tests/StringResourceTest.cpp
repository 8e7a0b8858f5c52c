// The strings of the module: every id the program loads is there, formats carry exactly
// the conversions the program passes, profile names are usable as settings names, and
// texts fit where the program shows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "ExpectedResources.h"
#include "ResourceModule.h"
#include "TextMetrics.h"

namespace tosquel::test {
namespace {

// The table's strings as a span over its own array and count, so each test reads the module's
// table in place.
std::span<const ResString> allStrings() {
    const auto& table = ResourceModule::instance().table();
    return {table.strings, table.stringCount};
}

// Gives an empty string both for an id that is absent and for a null text pointer, so callers can
// compare and search the result without checking for null first.
std::string textOf(std::uint32_t id) {
    const ResString* s = ResourceModule::instance().findString(id);
    return s != nullptr && s->text != nullptr ? s->text : std::string{};
}

// Checks byte structure only: the lead byte sets the sequence length from 1 to 4, and each
// following byte must have the form 10xxxxxx.
bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // For example, 0xC3 >> 5 is 0x6, giving 2; 0xE2 >> 4 is 0xE, giving 3. A stray
        // continuation byte such as 0x80 matches no case, gives 0 and fails the text.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut off by the end of the text fails here, before its continuation bytes
        // would be read past the end.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(StringResources, EveryStringIdAppearsOnceWithText) {
    // Occurrences are counted per id and checked after the loop, so every repeated id is reported,
    // not only the first.
    std::map<std::uint32_t, int> seen;
    for (const auto& s : allStrings()) {
        ++seen[s.id];
        // The assertion stops the test before validUtf8 would build a string_view from a null
        // pointer.
        ASSERT_NE(s.text, nullptr) << "string " << s.id;
        EXPECT_TRUE(validUtf8(s.text)) << "string " << s.id;
    }
    for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << "string id " << id << " is used more than once";
}

TEST(StringResources, EveryStringTheProgramLoadsIsPresentAndNotEmpty) {
    for (const auto& expected : expectedStrings()) {
        const ResString* s = ResourceModule::instance().findString(expected.id);
        // The assertion ends the test at the first missing id, so s->text is never read through a
        // null pointer.
        ASSERT_NE(s, nullptr) << "missing string " << expected.id;
        EXPECT_FALSE(std::string_view(s->text).empty()) << "empty string " << expected.id;
    }
}

// A string the program shows as it stands must not contain conversions; one it formats
// must have exactly the conversions of its arguments, in order.
TEST(StringResources, FormatsCarryExactlyTheProgramsArguments) {
    for (const auto& expected : expectedStrings()) {
        // A missing id reads as empty text with no conversions; the test above reports missing
        // ids.
        const std::string text = textOf(expected.id);
        const auto conversions = printfConversions(text);
        ASSERT_TRUE(conversions.has_value()) << "string " << expected.id << " has a malformed conversion: " << text;
        EXPECT_EQ(*conversions, expected.conversions) << "string " << expected.id << ": " << text;
    }
}

TEST(StringResources, ConversionParserReadsFlagsWidthsAndLengths) {
    struct Case {
        const char* format;
        std::vector<std::string> conversions;
    };
    // Flags, width and precision are dropped and only the length modifier and conversion character
    // stay, so "%-10lu" gives "lu", "%5.2f" gives "f", and "%%" gives nothing.
    const Case cases[] = {
        {"plain", {}},
        {"100%% done", {}},
        {"ID %02i: %s", {"i", "s"}},
        {"%c%c%02hu%04X", {"c", "c", "hu", "X"}},
        {"%-10lu|%5.2f", {"lu", "f"}},
    };
    for (const auto& c : cases) {
        const auto parsed = printfConversions(c.format);
        ASSERT_TRUE(parsed.has_value()) << c.format;
        EXPECT_EQ(*parsed, c.conversions) << c.format;
    }
    // '!' is not a conversion character, and a lone '%' at the end has none, so both formats give
    // nothing.
    EXPECT_FALSE(printfConversions("50%!").has_value());
    EXPECT_FALSE(printfConversions("trailing %").has_value());
}

// Section and value names become names in the settings file: plain words, no blanks,
// brackets or '=', distinct sections and distinct values within a section.
TEST(StringResources, ProfileNamesAreValidAndDistinctSettingsNames) {
    // A settings name has 1 to 64 characters, starts with a letter, and has only letters, digits
    // and '_' after that. "Window_2" passes; "2nd" and "Main Window" fail.
    auto plainName = [](const std::string& name) {
        return !name.empty() && name.size() <= 64 && std::isalpha(static_cast<unsigned char>(name[0])) &&
               std::ranges::all_of(name,
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    };
    // Section names must differ across the whole file, but value names only within their section,
    // so the values set starts empty for each section.
    std::set<std::string> sections;
    for (const auto& section : profileNames()) {
        const std::string sectionName = textOf(section.section);
        EXPECT_TRUE(plainName(sectionName)) << "section " << section.section << ": '" << sectionName << "'";
        EXPECT_TRUE(sections.insert(sectionName).second) << "section name used twice: " << sectionName;
        std::set<std::string> values;
        for (auto value : section.values) {
            const std::string valueName = textOf(value);
            EXPECT_TRUE(plainName(valueName)) << "value " << value << ": '" << valueName << "'";
            EXPECT_TRUE(values.insert(valueName).second)
                << "value name used twice in " << sectionName << ": " << valueName;
        }
    }
}

// Filters are pairs of description and pattern list separated by '|', ending in "||".
TEST(StringResources, FileFiltersAreDescriptionAndPatternPairs) {
    for (auto id : fileFilters()) {
        const std::string filter = textOf(id);
        // This assertion keeps the substr below from running on a filter shorter than its two
        // closing bars.
        ASSERT_GE(filter.size(), 2u) << id;
        EXPECT_EQ(filter.substr(filter.size() - 2), "||") << id << ": " << filter;
        std::vector<std::string> parts;
        std::size_t start = 0;
        // With the final "||" removed, "Text|*.txt|All|*.*||" splits into "Text", "*.txt", "All"
        // and "*.*".
        const std::string body = filter.substr(0, filter.size() - 2);
        while (true) {
            const auto bar = body.find('|', start);
            // For the last part, find gives npos, so substr takes the rest of the body. An empty
            // body still yields one empty part.
            parts.push_back(body.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // An odd count means a description has no pattern. The assertion stops before parts[i + 1]
        // would index past the end.
        ASSERT_EQ(parts.size() % 2, 0u) << id << ": " << filter;
        for (std::size_t i = 0; i < parts.size(); i += 2) {
            EXPECT_FALSE(parts[i].empty()) << id << ": empty description";
            // rfind with position 0 returns 0 only when the pattern begins with "*.".
            EXPECT_EQ(parts[i + 1].rfind("*.", 0), 0u) << id << ": pattern '" << parts[i + 1] << "'";
        }
        // parts is never empty here, because the split loop pushes at least one part.
        EXPECT_EQ(parts[parts.size() - 1], "*.*") << id << ": the last choice should show every file";
    }
}

// Command prompts: the status-bar text, '\n', then the tool tip; both present.
TEST(StringResources, CommandPromptsHaveStatusTextAndToolTip) {
    for (auto command : mainFrameCommands()) {
        const std::string prompt = textOf(command);
        // For "Opens a file\nOpen", the newline is at 12, which is above 0 and below the last
        // index 16, and no second newline follows.
        const auto newline = prompt.find('\n');
        ASSERT_NE(newline, std::string::npos) << "command " << command << ": " << prompt;
        EXPECT_GT(newline, 0u) << "command " << command;
        EXPECT_LT(newline + 1, prompt.size()) << "command " << command;
        EXPECT_EQ(prompt.find('\n', newline + 1), std::string::npos) << "command " << command;
    }
}

// Texts the program puts into a control must fit the control: wrapped at blanks for
// multi-line controls, on one line otherwise.
TEST(StringResources, TextsFitTheControlsThatShowThem) {
    const auto& module = ResourceModule::instance();
    for (const auto& placement : textPlacements()) {
        const ResDialog* dialog = module.findDialog(placement.dialogId);
        ASSERT_NE(dialog, nullptr) << placement.dialogId;
        const ResControl* control = nullptr;
        // The loop has no break, so if a dialog repeats a control id, the last such control is
        // checked.
        for (std::uint32_t i = 0; i < dialog->controlCount; ++i) {
            if (dialog->controls[i].id == placement.controlId) control = &dialog->controls[i];
        }
        ASSERT_NE(control, nullptr) << placement.dialogId << "/" << placement.controlId;
        const std::string text = textOf(placement.stringId);
        // An edit control's text area is taken as 4 units narrower than the control. Other kinds
        // use the full width.
        const int innerWidth = control->cx - (control->kind == kResEdit ? 4 : 0);
        if ((control->style & kResStyleMultiLine) != 0) {
            // Each wrapped line takes 8 units of height, so 3 lines need a control at least 24
            // units high.
            EXPECT_LE(wrappedLines(text, innerWidth) * kLineHeight, control->cy)
                << "string " << placement.stringId << " overflows control " << placement.controlId << " of dialog "
                << placement.dialogId << ": " << text;
        } else {
            EXPECT_EQ(text.find('\n'), std::string::npos) << "string " << placement.stringId;
            // A single line is 4 units per character, so a 20-character text needs an inner width
            // of 80.
            EXPECT_LE(textWidth(text), innerWidth) << "string " << placement.stringId << " is too wide for control "
                                                   << placement.controlId << " of dialog " << placement.dialogId;
        }
    }
}

TEST(StringResources, WrappingCountsLinesAtBlanksAndNewlines) {
    EXPECT_EQ(wrappedLines("abcd efgh", 36), 1);  // 9 characters in 9 character widths
    // At width 35 the line would need 36 units, so "efgh" starts a second line after "abcd" (16
    // units).
    EXPECT_EQ(wrappedLines("abcd efgh", 35), 2);
    EXPECT_EQ(wrappedLines("ab\ncd", 100), 2);
    // The empty paragraph between the two newlines still counts as a line of its own.
    EXPECT_EQ(wrappedLines("ab\n\ncd", 100), 3);
    // "unbreakable" is 44 units wide, more than the box of 20, so the overflow value is returned.
    EXPECT_GT(wrappedLines("unbreakable", 20), 100);
}

TEST(StringResources, EveryEventCodeHasItsOwnDescription) {
    std::set<std::string> descriptions;
    // Descriptions take consecutive ids from kFirstEventText, and each must add a new text to the
    // set.
    for (std::uint32_t i = 0; i < kEventTextCount; ++i) {
        EXPECT_TRUE(descriptions.insert(textOf(kFirstEventText + i)).second)
            << "string " << kFirstEventText + i << " repeats another description";
    }
    // The text for an unknown event must differ from the description of every known code.
    EXPECT_EQ(descriptions.count(textOf(kUnknownEventText)), 0u);
    // The list ends exactly at the last code: the next id is not a description.
    EXPECT_EQ(ResourceModule::instance().findString(kFirstEventText + kEventTextCount), nullptr);
}

}  // namespace
}  // namespace tosquel::test
