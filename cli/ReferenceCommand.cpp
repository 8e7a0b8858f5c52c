/*
 * Parses the reference command's ENTRY=VALUE arguments and drives the reference dialog to print or
 * rewrite the set. checkReference validates the whole line before the program starts, using
 * readChanges; runReference parses the same arguments again and hands the changes to a
 * ReferenceRun. ReferenceRun checks the highest offset against the connected model's family, runs
 * the dialog command and acts once the dialog has settled: it prints the entries as columns or
 * JSON, or types each change into the dialog's edits and presses Write. The exit status combines
 * the driver's status with whether the dialog was acted on.
 */
#include "ReferenceCommand.h"

#include <map>

#include "Console.h"
#include "DialogLabels.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "JsonOutput.h"
#include "app/CMainFrame.h"
#include "functions/CReference.h"
#include "functions/OffsetText.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

constexpr std::string_view kOffset = "offset";
constexpr std::string_view kValue = "value";
// The number of reference values; names from value0 up to one below this are accepted.
constexpr std::size_t kValueCount = functions::kReferenceValueCount;

// The entries to change, by name: offsets and reference values, with their new text as
// the dialog shows it.
struct Changes {
    // Keyed by entry index so each index can be set once and the highest offset is the map's last
    // key.
    std::map<std::size_t, std::string> offsets;
    std::map<std::size_t, std::string> values;
};

// The largest offset count of any model family: the line is checked before the model is known, so
// an offset valid for some family passes here and is checked against the actual model in run.
std::size_t mostOffsets() {
    std::size_t most = 0;
    for (const protocol::ModelFamily& family : protocol::kModelFamilies) most = std::max(most, family.offsetCount);
    return most;
}

// Accepts the prefix followed by one or two decimal digits, so "offset3" gives 3, "value01" gives
// 1 and "offset" or "offset123" give nothing; leading zeros are allowed, which makes "value1" and
// "value01" the same entry.
std::optional<std::size_t> indexAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() || name.size() > prefix.size() + 2)
        return std::nullopt;
    std::size_t index = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index;
}

// At most five digits keeps stoul far from overflow before the range check; the text is returned
// renormalised, so "00300" becomes "300" as the dialog would show it.
std::optional<std::string> valueText(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const unsigned long value = std::stoul(std::string(text));
    if (value > 0xFFFF) return std::nullopt;
    return std::to_string(value);
}

// Index 0 is skipped because it holds the word "set"; with no arguments the loop does not run and
// an empty Changes is returned, which runReference relies on for printing.
platform::Result<Changes> readChanges(const std::vector<std::string>& arguments) {
    Changes changes;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& entry = arguments[i];
        const auto equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        const std::string text = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        if (equals == std::string::npos)
            return platform::failure("reference set: '" + entry +
                                     "': give ENTRY=VALUE, such as offset3=-5 or value1=300");
        // An empty value goes straight to the error without calling readOffsetText, so "offset3="
        // is refused.
        if (const auto k = indexAfter(name, kOffset); k && *k < mostOffsets()) {
            const auto offset = text.empty() ? std::nullopt : functions::readOffsetText(text);
            if (!offset)
                return platform::failure("reference set: " + entry + ": an offset is a whole number from -128 to 127");
            // emplace returns false when the index is already in the map, so "offset3=1
            // offset03=2" is refused as given twice.
            if (!changes.offsets.emplace(*k, std::to_string(*offset)).second)
                return platform::failure("reference set: " + name + " is given twice");
        } else if (const auto j = indexAfter(name, kValue); j && *j < kValueCount) {
            const auto value = valueText(text);
            if (!value)
                return platform::failure("reference set: " + entry +
                                         ": a reference value is a whole number from 0 to 65535");
            if (!changes.values.emplace(*j, *value).second)
                return platform::failure("reference set: " + name + " is given twice");
        } else {
            return platform::failure("reference set: '" + name + "' is not an entry: offset0 to offset" +
                                     std::to_string(mostOffsets() - 1) + " (as many as the model has) and value0 " +
                                     "to value2");
        }
    }
    return changes;
}

platform::Result<void> checkReference(const CommandLine& line) {
    // No arguments means printing the set, which needs no further check and allows --json.
    if (line.arguments.empty()) return {};
    if (line.arguments.front() != "set")
        return platform::failure("reference: unknown argument '" + line.arguments.front() +
                                 "' (use 'reference' to print the set, 'reference set ENTRY=VALUE...' to change it)");
    if (line.arguments.size() == 1)
        return platform::failure("reference set: name the entries to change, such as offset3=-5 value1=300");
    if (line.flag("json"))
        return platform::failure("reference set: --json is for printing the set, not for changing it");
    // The changes are read here only to refuse bad entries before anything is sent; runReference
    // reads them again from the same arguments.
    const auto changes = readChanges(line.arguments);
    if (!changes) return platform::failure(changes.error());
    return {};
}

// One entry of the set as printed: its name on the command line, its label in the
// dialog, its value.
struct Entry {
    std::string name;
    std::string label;
    int value;
};

// "offset0=-3" lines in a column, each followed by the entry's label; the first word of
// each line is what "set" takes back.
std::vector<std::string> referenceLines(const std::vector<Entry>& entries) {
    // Pads each assignment to the longest one plus two spaces: "offset0=-3" and "value2=65535"
    // give width 12, so the labels start in column 15 on both lines.
    std::vector<std::string> assignments;
    std::size_t width = 0;
    for (const Entry& entry : entries) {
        assignments.push_back(entry.name + "=" + std::to_string(entry.value));
        width = std::max(width, assignments.back().size());
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < entries.size(); ++i)
        lines.push_back(assignments[i] + std::string(width - assignments[i].size() + 2, ' ') + entries[i].label);
    return lines;
}

// {"offsets": [{"entry": "offset0", "label": "...", "value": N}, ...], "values": [...]}
std::string referenceJson(const std::vector<Entry>& entries) {
    Json json = {{"offsets", Json::array()}, {"values", Json::array()}};
    for (const Entry& entry : entries) {
        // Entries are sorted into the two arrays by name prefix, keeping their order within each
        // array.
        const char* list = entry.name.starts_with(kOffset) ? "offsets" : "values";
        json[list].push_back({{"entry", entry.name}, {"label", entry.label}, {"value", entry.value}});
    }
    return jsonText(json);
}

// Carries one run of the reference command: the parsed changes, whether to write, and done_, which
// is set only once the dialog has been printed or its Write button pressed.
class ReferenceRun {
public:
    ReferenceRun(CommandContext& context, Changes changes, bool writing)
        : context_(context), changes_(std::move(changes)), writing_(writing) {}

    int run() {
        // The dialog of any other family number is Pellora's.
        const protocol::ModelFamily* family = protocol::modelFamily(context_.frame.modelFamily());
        if (family == nullptr) family = protocol::modelFamily(protocol::kModelPellora);
        const std::size_t offsetCount = family->offsetCount;
        // Only the highest index needs checking, as the map is sorted; the run stops with a usage
        // status before FunctionDriver runs, so no request reaches the controller.
        if (!changes_.offsets.empty() && changes_.offsets.rbegin()->first >= offsetCount) {
            context_.console.printError(
                "zolvane-cli: reference set: offset" + std::to_string(changes_.offsets.rbegin()->first) +
                ": this model has offset0 to offset" + std::to_string(offsetCount - 1) + "; nothing was sent");
            return kExitUsage;
        }
        FunctionDriver driver(context_);
        // The callback fires when the driver reports a settled window; only the reference dialog
        // is acted on, other windows are left to the driver.
        driver.whenSettled([this](platform::Window& window) {
            if (auto* dialog = dynamic_cast<functions::ReferenceDialog*>(&window)) act(*dialog);
        });
        const int status = driver.run(ids::kCmdReference);
        if (status != kExitOk) return status;
        // A driver success without done_ means the dialog never reached act or was closed because
        // the set was incomplete, and that counts as a failure.
        return done_ ? kExitOk : kExitFailure;
    }

private:
    void act(functions::ReferenceDialog& dialog) {
        const functions::ReferenceVariant& variant = dialog.variant();
        // A disabled Write button is taken as an incomplete reply; the dialog is closed with done_
        // left false, so run returns kExitFailure.
        if (!dialog.control(variant.writeButton)->isEnabled()) {
            context_.console.printError("zolvane-cli: the controller's reply did not hold the whole reference set");
            dialog.userPressEscape();
            return;
        }
        if (!writing_) {
            print(dialog);
            done_ = true;
            dialog.userPressEscape();
            return;
        }
        // The indices were bounded by the family's counts in run, so they address existing rows of
        // the variant's offset and value tables.
        for (const auto& [k, text] : changes_.offsets)
            dialog.item<platform::Edit>(variant.offsets[k].edit)->userSetText(text);
        for (const auto& [j, text] : changes_.values)
            dialog.item<platform::Edit>(variant.values[j].edit)->userSetText(text);
        // The write goes on with the confirmation and ends the dialog once the controller
        // has taken the whole set; a declined confirmation or a failed request fails the run.
        dialog.item<platform::Button>(variant.writeButton)->userClick();
        done_ = true;
    }

    // The set as read, each entry with the label the dialog shows beside it.
    void print(const functions::ReferenceDialog& dialog) {
        const functions::ReferenceVariant& variant = dialog.variant();
        // A copy of the set as the dialog read it; offsets are listed first, then values, matching
        // the order "set" accepts and the JSON arrays.
        const functions::ReferenceSet set = dialog.referenceSet();
        std::vector<Entry> entries;
        for (std::size_t k = 0; k < set.offsets.size(); ++k)
            entries.push_back(
                {std::string(kOffset) + std::to_string(k), labelOf(dialog, variant.offsets[k].edit), set.offsets[k]});
        for (std::size_t j = 0; j < set.values.size(); ++j)
            entries.push_back(
                {std::string(kValue) + std::to_string(j), labelOf(dialog, variant.values[j].edit), set.values[j]});
        if (context_.commandLine.flag("json")) {
            context_.console.printLine(referenceJson(entries));
        } else {
            for (const std::string& line : referenceLines(entries)) context_.console.printLine(line);
        }
    }

    CommandContext& context_;
    Changes changes_;
    bool writing_;
    bool done_ = false;
};

int runReference(CommandContext& context) {
    const auto& arguments = context.commandLine.arguments;
    auto changes = readChanges(arguments);
    // checkReference has already refused this line if it were bad, so a failure here only guards
    // the run.
    if (!changes) return kExitUsage;  // refused by the check already
    // Arguments are present only as "set ..." after the check, so their presence means writing.
    return ReferenceRun(context, std::move(*changes), !arguments.empty()).run();
}

}  // namespace

Command referenceCommand() {
    return {"reference",
            "print the reference positions (offsetK=V, valueJ=V lines, each with the dialog's\n"
            "              label); 'set ENTRY=VALUE...' changes the named entries and writes the\n"
            "              whole set back (asks: --yes)",
            {{"json", "       print the set as one JSON object: each entry's name, label and value", true}},
            checkReference,
            runReference,
            Talks::ToDevice,
            "{\"offsets\": [{\"entry\": \"offset0\", \"label\": TEXT, \"value\": N}],\n"
            " \"values\": [{\"entry\": \"value0\", \"label\": TEXT, \"value\": N}]}"};
}

}  // namespace cli
