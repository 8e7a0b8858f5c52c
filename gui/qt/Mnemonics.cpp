/*
 * Caption passes text through unchanged. PlainCaption stops at the tab and keeps the character
 * after each '&', so "A&&B" gives "A&B".
 */
#include "Mnemonics.h"

namespace platform::qt {

QString caption(const std::string& text) { return QString::fromStdString(text); }

QString plainCaption(const std::string& text) {
    QString shown;
    const QString source = QString::fromStdString(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'\t') break;
        if (source[i] == u'&' && i + 1 < source.size()) ++i;
        shown += source[i];
    }
    return shown;
}

}  // namespace platform::qt
