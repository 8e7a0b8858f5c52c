// The main menu with its shortcuts, the accelerator table, and the images: toolbar
// strip, application icon and background pattern.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ExpectedResources.h"
#include "ResourceModule.h"
#include "TextMetrics.h"

namespace tosquel::test {
namespace {

// Looks up the menu named "MainMenu"; if it is missing, a non-fatal failure is recorded and an
// empty span is returned, so the callers' loops run zero times instead of crashing.
std::span<const ResMenuItem> mainMenuItems() {
    const ResMenu* menu = ResourceModule::instance().findMenu("MainMenu");
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return {};
    return {menu->items, menu->itemCount};
}

// Looks up accelerator table 144; if it is missing, a failure is recorded and a reference to a
// value-initialized static table is returned, so callers always get a valid reference.
const ResAccelTable& accelerators() {
    const ResAccelTable* table = ResourceModule::instance().findAccelerators(144);
    EXPECT_NE(table, nullptr);
    static const ResAccelTable none{};
    return table != nullptr ? *table : none;
}

// "Ctrl+P", "Alt+F4", "F1", "Ctrl+Shift+X" as key and modifiers.
std::optional<ResAccel> parseShortcut(const std::string& text) {
    // Modifier bits are OR-ed in as each prefix is read; the key is set only by the part after the
    // last '+'.
    ResAccel accel{0, 0, 0};
    std::size_t start = 0;
    // Splits at each '+': every part before the last must name a modifier, and the last part is
    // the key. For "Ctrl+Shift+X", "Ctrl" and "Shift" set two bits, then "X" becomes the key.
    while (true) {
        const auto plus = text.find('+', start);
        const std::string part = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (plus == std::string::npos) {
            // A single uppercase letter or digit is its own key code, so 'P' gives 0x50; lowercase
            // is refused, which is why "Ctrl+p" fails.
            if (part.size() == 1 && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9'))) {
                accel.key = static_cast<unsigned char>(part[0]);
            } else if (part.size() >= 2 && part[0] == 'F' &&
                       part.find_first_not_of("0123456789", 1) == std::string::npos) {
                // "F" followed only by digits is a function key; F1 maps to kResKeyF1 and later
                // keys follow in order, so F4 gives kResKeyF1 + 3. Numbers outside 1 to 24 are
                // refused.
                const int n = std::stoi(part.substr(1));
                if (n < 1 || n > 24) return std::nullopt;
                accel.key = kResKeyF1 + static_cast<std::uint32_t>(n - 1);
            } else {
                // Anything else, including the empty last part left by a trailing '+', is refused.
                return std::nullopt;
            }
            return accel;
        }
        // Modifier names match exactly and case-sensitively; an unknown name such as "Meta" ends
        // the parse with nothing.
        if (part == "Ctrl")
            accel.modifiers |= kResAccelCtrl;
        else if (part == "Shift")
            accel.modifiers |= kResAccelShift;
        else if (part == "Alt")
            accel.modifiers |= kResAccelAlt;
        else
            return std::nullopt;
        start = plus + 1;
    }
}

// Pop-ups and separators carry command 0 and are not counted. operator[] below inserts a zero
// count for a command the menu lacks; those entries are known commands, so the second loop does
// not report them.
TEST(MainMenu, OffersEveryCommandOfTheMainFrameOnce) {
    std::map<std::uint32_t, int> seen;
    for (const auto& item : mainMenuItems()) {
        if (item.command != 0) ++seen[item.command];
    }
    for (auto command : mainFrameCommands()) EXPECT_EQ(seen[command], 1) << "command " << command;
    const std::set<std::uint32_t> known(mainFrameCommands().begin(), mainFrameCommands().end());
    for (const auto& [command, count] : seen) EXPECT_TRUE(known.contains(command)) << "unknown command " << command;
}

// The bar holds pop-ups only; each pop-up holds commands and separators, starts and ends
// with a command and never shows two separators in a row.
TEST(MainMenu, IsABarOfPopupsWithCommands) {
    const auto items = mainMenuItems();
    ASSERT_FALSE(items.empty());
    std::vector<std::vector<const ResMenuItem*>> popups;
    for (const auto& item : items) {
        ASSERT_NE(item.text, nullptr);
        // A depth-0 item is a bar entry: it must be a pop-up with no command, and it opens the
        // group that collects the depth-1 items following it.
        if (item.depth == 0) {
            EXPECT_EQ(item.flags, kResMenuPopup) << item.text;
            EXPECT_EQ(item.command, 0u) << item.text;
            popups.emplace_back();
            continue;
        }
        // Only two levels are allowed, so a nested pop-up fails here.
        ASSERT_EQ(item.depth, 1u) << item.text;
        ASSERT_FALSE(popups.empty()) << "an item before the first pop-up";
        // A separator carries no command; any other item must have no flags at all and a non-zero
        // command.
        if ((item.flags & kResMenuSeparator) != 0) {
            EXPECT_EQ(item.command, 0u);
        } else {
            EXPECT_EQ(item.flags, 0u) << item.text;
            EXPECT_NE(item.command, 0u) << item.text;
        }
        // Pointers into the module's table stay valid because the module is never unloaded.
        popups.back().push_back(&item);
    }
    for (const auto& popup : popups) {
        ASSERT_FALSE(popup.empty());
        EXPECT_EQ(popup.front()->flags & kResMenuSeparator, 0u);
        EXPECT_EQ(popup.back()->flags & kResMenuSeparator, 0u);
        for (std::size_t i = 1; i < popup.size(); ++i) {
            // The AND of both flags keeps the separator bit only when both neighbours are
            // separators.
            EXPECT_FALSE((popup[i]->flags & popup[i - 1]->flags & kResMenuSeparator) != 0) << "two separators in a row";
        }
    }
}

// Captions are cut at the tab, so the shortcut text cannot supply a mnemonic. Mnemonics must
// differ among the bar entries, and among the items of each pop-up separately.
TEST(MainMenu, MnemonicsAreDistinctOnEachLevel) {
    std::map<char, std::string> bar;
    std::map<char, std::string> popup;
    for (const auto& item : mainMenuItems()) {
        if ((item.flags & kResMenuSeparator) != 0) continue;
        const std::string text = item.text;
        const std::string caption = text.substr(0, text.find('\t'));
        const char key = mnemonic(caption);
        EXPECT_NE(key, '\0') << "no mnemonic: " << caption;
        // The items of a pop-up follow its bar entry, so clearing the map at each bar entry starts
        // a fresh pop-up level.
        if (item.depth == 0) popup.clear();
        auto& level = item.depth == 0 ? bar : popup;
        const auto [it, fresh] = level.emplace(key, caption);
        EXPECT_TRUE(fresh) << "'" << caption << "' and '" << it->second << "' share " << key;
    }
}

// The shortcut shown after '\t' is exactly the accelerator of that command, and every
// accelerator is shown on its menu item.
TEST(MainMenu, ShortcutTextsMatchTheAcceleratorTable) {
    std::map<std::uint32_t, ResAccel> shown;
    for (const auto& item : mainMenuItems()) {
        const std::string text = item.text;
        const auto tab = text.find('\t');
        // An item without a tab shows no shortcut and needs no accelerator; any shortcut text that
        // cannot be parsed stops the test.
        if (tab == std::string::npos) continue;
        const auto shortcut = parseShortcut(text.substr(tab + 1));
        ASSERT_TRUE(shortcut.has_value()) << "unreadable shortcut in '" << text << "'";
        shown[item.command] = *shortcut;
    }
    const auto& table = accelerators();
    std::set<std::pair<std::uint32_t, std::uint32_t>> keys;
    std::set<std::uint32_t> accelerated;
    // Each key and modifier pair may occur only once, and each accelerated command needs a menu
    // item whose shown shortcut has the same key and modifiers.
    for (const auto& accel : std::span<const ResAccel>(table.entries, table.count)) {
        EXPECT_TRUE(keys.insert({accel.key, accel.modifiers}).second) << "key " << accel.key << " used twice";
        accelerated.insert(accel.command);
        const auto it = shown.find(accel.command);
        ASSERT_NE(it, shown.end()) << "command " << accel.command << " has a key but its menu item does not show it";
        EXPECT_EQ(it->second.key, accel.key) << "command " << accel.command;
        EXPECT_EQ(it->second.modifiers, accel.modifiers) << "command " << accel.command;
    }
    // The converse: every shortcut shown in the menu must belong to a command in the accelerator
    // table.
    for (const auto& [command, accel] : shown) EXPECT_TRUE(accelerated.contains(command)) << "command " << command;
}

TEST(MainMenu, ShortcutParserReadsModifiersAndFunctionKeys) {
    const auto ctrlP = parseShortcut("Ctrl+P");
    ASSERT_TRUE(ctrlP.has_value());
    EXPECT_EQ(ctrlP->key, static_cast<std::uint32_t>('P'));
    EXPECT_EQ(ctrlP->modifiers, static_cast<std::uint32_t>(kResAccelCtrl));
    const auto altF4 = parseShortcut("Alt+F4");
    ASSERT_TRUE(altF4.has_value());
    EXPECT_EQ(altF4->key, kResKeyF1 + 3);
    EXPECT_EQ(altF4->modifiers, static_cast<std::uint32_t>(kResAccelAlt));
    EXPECT_FALSE(parseShortcut("Ctrl+p").has_value());
    EXPECT_FALSE(parseShortcut("Meta+X").has_value());
}

// The palette of a bitmap: key to colour, nothing for a transparent key.
std::map<char, std::optional<std::uint32_t>> parsePalette(const ResBitmap& bitmap) {
    // Entries are separated by blanks. The entry "." makes '.' the transparent key. Every other
    // entry is a key, '#', and six hex digits, so "a#C0C0C0" maps 'a' to 0xC0C0C0. A null palette
    // reads as empty.
    std::map<char, std::optional<std::uint32_t>> palette;
    const std::string text = bitmap.palette != nullptr ? bitmap.palette : "";
    std::size_t start = 0;
    while (start < text.size()) {
        const auto blank = text.find(' ', start);
        const std::string entry = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        start = blank == std::string::npos ? text.size() : blank + 1;
        // Repeated blanks yield empty entries, which are skipped.
        if (entry.empty()) continue;
        EXPECT_FALSE(palette.contains(entry[0])) << "key '" << entry[0] << "' defined twice";
        if (entry == ".") {
            palette[entry[0]] = std::nullopt;
            continue;
        }
        EXPECT_EQ(entry.size(), 8u) << "entry '" << entry << "'";
        EXPECT_EQ(entry[1], '#') << "entry '" << entry << "'";
        EXPECT_EQ(entry.find_first_not_of("0123456789ABCDEFabcdef", 2), std::string::npos) << "entry '" << entry << "'";
        palette[entry[0]] = static_cast<std::uint32_t>(std::stoul(entry.substr(2), nullptr, 16));
    }
    return palette;
}

// rows is one string of width times height keys, row after row. A wrong length stops the check;
// keys missing from the palette are collected and reported together.
void expectWellFormed(const ResBitmap& bitmap, std::uint32_t width, std::uint32_t height) {
    EXPECT_EQ(bitmap.width, width);
    EXPECT_EQ(bitmap.height, height);
    ASSERT_NE(bitmap.rows, nullptr);
    const std::string rows = bitmap.rows;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    const auto palette = parsePalette(bitmap);
    std::set<char> missing;
    for (char key : rows) {
        if (!palette.contains(key)) missing.insert(key);
    }
    EXPECT_TRUE(missing.empty()) << "keys without a colour: " << std::string(missing.begin(), missing.end());
}

// A bitmap has a name and id 0, or no name and a non-zero id. Each key (the name or the decimal
// id) must be unique, so a name such as "113" would collide with id 113. Each bitmap is checked
// against its own size, so only row length and palette keys are tested here.
TEST(Images, BitmapsAreNamedOrNumberedOnce) {
    const auto& table = ResourceModule::instance().table();
    std::set<std::string> keys;
    for (const auto& bitmap : std::span<const ResBitmap>(table.bitmaps, table.bitmapCount)) {
        EXPECT_EQ(bitmap.name == nullptr, bitmap.id != 0) << "a bitmap has either an id or a name";
        const std::string key = bitmap.name != nullptr ? bitmap.name : std::to_string(bitmap.id);
        EXPECT_TRUE(keys.insert(key).second) << key;
        expectWellFormed(bitmap, bitmap.width, bitmap.height);
    }
}

// One 16 x 15 image per toolbar button, all on the toolbar's light-gray background and
// each of them different.
TEST(Images, ToolbarHasOneImagePerButton) {
    const ResBitmap* toolbar = ResourceModule::instance().findBitmap(113);
    ASSERT_NE(toolbar, nullptr);
    const std::uint32_t count = static_cast<std::uint32_t>(toolbarButtons().size());
    expectWellFormed(*toolbar, 16 * count, 15);
    const auto palette = parsePalette(*toolbar);
    const std::string rows = toolbar->rows;
    ASSERT_EQ(rows.size(), 16u * count * 15u);
    // The images sit side by side in toolbarButtons' order. With 11 buttons the strip is 176 wide,
    // and pixel(2, 3, 1) reads rows[1*176 + 2*16 + 3], which is rows[211].
    auto pixel = [&](std::uint32_t image, std::uint32_t x, std::uint32_t y) {
        return rows[y * 16 * count + image * 16 + x];
    };
    // The background key is taken from the bottom-right pixel of the first image and must be the
    // opaque colour 0xC0C0C0.
    const char background = pixel(0, 15, 14);
    ASSERT_TRUE(palette.contains(background));
    EXPECT_EQ(palette.at(background), std::optional<std::uint32_t>(0xC0C0C0));
    std::set<std::string> images;
    for (std::uint32_t image = 0; image < count; ++image) {
        std::string art;
        int drawn = 0;
        for (std::uint32_t y = 0; y < 15; ++y) {
            for (std::uint32_t x = 0; x < 16; ++x) {
                art += pixel(image, x, y);
                if (pixel(image, x, y) != background) ++drawn;
            }
        }
        // Each image needs at least 20 drawn pixels and a background-coloured right column at top
        // and bottom, and its 240-key picture must differ from every earlier image.
        EXPECT_GE(drawn, 20) << "image " << image << " (command " << toolbarButtons()[image] << ") is nearly empty";
        EXPECT_EQ(pixel(image, 15, 0), background) << "image " << image;
        EXPECT_EQ(pixel(image, 15, 14), background) << "image " << image;
        EXPECT_TRUE(images.insert(art).second) << "image " << image << " repeats another";
    }
}

TEST(Images, IconIs32By32WithATransparentSurround) {
    const ResBitmap* icon = ResourceModule::instance().findBitmap(149);
    ASSERT_NE(icon, nullptr);
    expectWellFormed(*icon, 32, 32);
    const auto palette = parsePalette(*icon);
    const std::string rows = icon->rows;
    ASSERT_EQ(rows.size(), 32u * 32u);
    // The four corners are indices 0, 31, 992 and 1023; each must use a key that maps to no
    // colour.
    for (std::size_t corner : {std::size_t{0}, std::size_t{31}, std::size_t{31 * 32}, std::size_t{32 * 32 - 1}}) {
        ASSERT_TRUE(palette.contains(rows[corner]));
        EXPECT_FALSE(palette.at(rows[corner]).has_value()) << "corner " << corner << " is not transparent";
    }
}

// The pattern lies behind every text of the main frame and the trace window: light and
// nearly uniform gray.
TEST(Images, PatternIsASubtleLightGray) {
    const ResBitmap* pattern = ResourceModule::instance().findBitmap("PATTERN");
    ASSERT_NE(pattern, nullptr);
    expectWellFormed(*pattern, 8, 8);
    // Every palette entry is checked, even one no pixel uses. Each channel must be at least 0xB0
    // and the channels may differ by at most 0x10: 0xC0C0C0 passes, but 0xC0C0D4 fails with a
    // spread of 0x14.
    for (const auto& [key, colour] : parsePalette(*pattern)) {
        ASSERT_TRUE(colour.has_value()) << "the pattern is opaque";
        const int red = static_cast<int>(*colour >> 16), green = static_cast<int>((*colour >> 8) & 0xFF),
                  blue = static_cast<int>(*colour & 0xFF);
        EXPECT_GE(std::min({red, green, blue}), 0xB0) << key;
        EXPECT_LE(std::max({red, green, blue}) - std::min({red, green, blue}), 0x10) << key;
    }
}

}  // namespace
}  // namespace tosquel::test
