// The command line of zolvane-cli, its arguments cut at zero bytes, with the options the
// program and its commands take.
// Property: a line that is read writes back (every value as --NAME=VALUE, then "--" where
// a word behind it looks like an option, then the command and its arguments) into a line
// that reads the same.

#include <algorithm>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "cli/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> kValueOptions{"port", "device", "model", "profile", "save"};
    const fuzz::FuzzInput input(data, size);
    const auto args = input.texts();
    const auto line = cli::parseCommandLine(args, kValueOptions);
    if (!line) return 0;

    const cli::CommandLine& read = line.value();
    // Arguments that look like options cannot be written back behind the command.
    if (read.command.empty() && !read.arguments.empty()) return 0;
    std::vector<std::string> written;
    if (read.help) written.emplace_back("--help");
    if (read.yes) written.emplace_back("--yes");
    if (read.version) written.emplace_back("--version");
    if (read.quiet) written.emplace_back("--quiet");
    for (const auto& [name, value] : read.values) written.push_back("--" + name + "=" + value);
    const auto looksLikeOption = [](const std::string& word) { return word.starts_with("-") && word != "-"; };
    if (looksLikeOption(read.command) || std::any_of(read.arguments.begin(), read.arguments.end(), looksLikeOption)) {
        written.emplace_back("--");
    }
    if (!read.command.empty()) written.push_back(read.command);
    written.insert(written.end(), read.arguments.begin(), read.arguments.end());
    const std::vector<std::string_view> again(written.begin(), written.end());
    const auto reread = cli::parseCommandLine(again, kValueOptions);
    fuzz::require(static_cast<bool>(reread));
    const cli::CommandLine& second = reread.value();
    fuzz::require(second.help == read.help && second.yes == read.yes && second.version == read.version &&
                  second.quiet == read.quiet && second.values == read.values && second.command == read.command &&
                  second.arguments == read.arguments);
    return 0;
}
