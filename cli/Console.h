#pragma once
// What zolvane-cli writes: results on standard output, errors and notes on standard
// error, and progress: when standard error is a terminal, one line that is redrawn in
// place and wiped before any other text is written; with --json, one JSON line on
// standard error each time the percentage changes. Quiet (-q) drops the notes and the
// progress. Any thread may write (error boxes can come from a port's watch thread).

#include <functional>
#include <mutex>
#include <ostream>
#include <string>

namespace cli {

class Console {
public:
    // `columns` gives the terminal's width when a progress line is drawn (80 without it).
    Console(std::ostream& out, std::ostream& err, bool drawProgress, std::function<int()> columns = {});

    // One line of results on standard output.
    void printLine(const std::string& text);
    // One message on standard error.
    void printError(const std::string& text);
    // One note on standard error (what the run does, where it is): dropped when quiet.
    void printNote(const std::string& text);

    enum class Progress { Drawn, JsonLines };
    void setProgress(Progress style) { progress_ = style; }
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }

    // Draws "label [#####.....]  50%" and `trailer` over the current progress line (when
    // drawing is on), short enough for the terminal's width: the label and then the bar
    // give way.
    void showProgress(const std::string& label, int position, int minimum, int maximum,
                      const std::string& trailer = {});
    // Wipes the progress line, if one is drawn.
    void endProgress();

private:
    void wipeLocked();

    std::mutex mutex_;
    std::ostream& out_;
    std::ostream& err_;
    bool drawProgress_;
    std::function<int()> columns_;
    std::string drawn_;  // the progress line on the terminal now, empty when none
    Progress progress_ = Progress::Drawn;
    bool quiet_ = false;
    std::string lastJsonStep_;  // label and percentage of the last JSON progress line
};

// The width of the terminal on standard error ($COLUMNS, else 80, when it does not say).
int terminalColumns();

}  // namespace cli
