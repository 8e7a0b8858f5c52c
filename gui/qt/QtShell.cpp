/*
 * Maps the layer's message box and file dialog requests onto QMessageBox and Qt's own non-native
 * QFileDialog, and translates answers, filters and chosen files back. Both dialogs go through
 * runNested(): the dialog's finished signal sets a local flag and wakes the application, while the
 * layer's modal loop spins until that flag is true, so the layer's queue and timers keep running.
 * After the loop the dialog is hidden and the keyboard is handed back to the window that was
 * active before. Clipboard calls and a counted wait cursor complete the shell.
 */
#include "QtShell.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWindow>

#include "KeyboardKeeper.h"
#include "QtBackend.h"
#include "platform/Application.h"
#include "platform/Messages.h"

namespace platform::qt {
namespace {

// MessageIcon::None and any value not listed give no icon.
QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// Order matters: the first entry becomes the default for ordinary boxes. A value not listed falls
// back to a single OK.
std::vector<ButtonAnswer> buttonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return {{QMessageBox::Ok, IDOK}};
    case MessageButtons::OkCancel: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::YesNo: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::RetryCancel: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    }
    return {{QMessageBox::Ok, IDOK}};
}

}  // namespace

void QtShell::runNested(QWidget& dialog, Handle owner, bool& finished) {
    // No Qt parent: a disabled owner would disable the box too. It stays above its owner.
    QWidget* ownerWidget = owner != 0 ? backend_.widgetFor(owner) : nullptr;
    if (ownerWidget == nullptr && Application::exists())
        ownerWidget = backend_.widgetFor(Application::current().mainWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    // winId() forces the native window to exist, so windowHandle() can be given a transient
    // parent; this happens only when the owner's window is visible.
    if (ownerWidget != nullptr && ownerWidget->window()->isVisible()) {
        dialog.winId();
        if (dialog.windowHandle() != nullptr)
            dialog.windowHandle()->setTransientParent(ownerWidget->window()->windowHandle());
    }
    // A QPointer, so a window deleted while the dialog is open becomes null instead of dangling.
    const QPointer<QWidget> before = QApplication::activeWindow();
    dialog.show();
    Application& app = Application::current();
    // The loop re-reads finished by reference on each round; it turns true only through the
    // finished handler, which also wakes the layer so the check runs.
    app.runModalLoop([&finished] { return finished; });
    dialog.hide();
    backend_.keyboard().giveBack(before);
}

int QtShell::messageBox(const MessageBoxRequest& request) {
    QMessageBox box(toQtIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton);
    // Plain text, so markup characters in the message show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setFont(backend_.dialogFont());
    const auto answers = buttonsOf(request.buttons);
    for (const ButtonAnswer& a : answers) box.addButton(a.button);
    // A question with the warning icon asks before the controller is changed: Enter keeps
    // it as it is (No, Cancel); other boxes default to their first button.
    const bool changesDevice = request.icon == MessageIcon::Warning && (request.buttons == MessageButtons::YesNo ||
                                                                        request.buttons == MessageButtons::OkCancel ||
                                                                        request.buttons == MessageButtons::YesNoCancel);
    const int defaultAnswer = changesDevice ? cautiousAnswer(request.buttons) : answers.front().answer;
    for (const ButtonAnswer& a : answers) {
        if (a.answer == defaultAnswer) box.setDefaultButton(a.button);
    }
    for (const ButtonAnswer& a : answers) {
        // Escape maps to Cancel whenever there is one, or to OK when it is the only button; Yes/No
        // and Abort/Retry/Ignore boxes get no escape button.
        if (a.answer == IDCANCEL || (answers.size() == 1 && a.answer == IDOK)) box.setEscapeButton(a.button);
    }
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&finished] {
        finished = true;
        if (Application::exists()) Application::current().wakeUp();
    });
    runNested(box, request.owner, finished);
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonAnswer& a : answers) {
        // The clicked button is matched by its standard button; a null click matches nothing and
        // falls through.
        if (clicked != nullptr && box.standardButton(clicked) == a.button) return a.answer;
    }
    // Closed without a choice (the program is ending): the answer that changes least.
    return cautiousAnswer(request.buttons);
}

QString QtShell::toQtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    // Parts are read in description/pattern pairs, and a lone last part is ignored. "Text
    // (*.txt)|*.txt|All|*.*||" splits into six parts: pair 0 gives "Text (*.txt)", pair 2 gives
    // "All (*.*)", and the empty pair 4 stops the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty()) break;  // the "||" at the end
        // A description that lists its patterns already gets them once, in Qt's form.
        const qsizetype open = description.lastIndexOf(u'(');
        // open > 0 leaves a description that is only a bracket as it is; "Text (*.txt)" is cut to
        // "Text" before the patterns are added back.
        if (description.endsWith(u')') && open > 0) description = description.left(open).trimmed();
        QString qtPatterns = patterns;
        // Semicolons become spaces and simplified() collapses runs, so "*.a; *.b" becomes "*.a
        // *.b".
        qtPatterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(description, qtPatterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> QtShell::fileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    dialog.setFont(backend_.dialogFont());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Overwrite confirmation is switched off unless the request asks for the prompt.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & kOverwritePrompt) == 0);
    } else {
        // Opening a file demands an existing file only with kFileMustExist; otherwise any name is
        // accepted.
        dialog.setFileMode((request.flags & kFileMustExist) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    const QString filter = toQtFilter(request.filter);
    // An empty filter string leaves Qt's default filter in place.
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialName.empty()) dialog.selectFile(QString::fromStdString(request.initialName));
    bool finished = false;
    QObject::connect(&dialog, &QFileDialog::finished, &dialog, [&finished] {
        finished = true;
        if (Application::exists()) Application::current().wakeUp();
    });
    runNested(dialog, request.owner, finished);
    // Cancelled or empty selections give no file; otherwise only the first selected file is
    // returned.
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtShell::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string QtShell::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

// Each begin pushes one override cursor onto Qt's stack, and the counter records how many this
// shell pushed.
void QtShell::beginWaitCursor() {
    ++waitCursors_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtShell::endWaitCursor() {
    // The counter keeps an unmatched end from popping an override cursor that this shell did not
    // push.
    if (waitCursors_ == 0) return;  // an end without a begin changes nothing
    --waitCursors_;
    QApplication::restoreOverrideCursor();
}

}  // namespace platform::qt
