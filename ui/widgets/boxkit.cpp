/*
 * Finds word boundaries by scanning characters outward from an index, and fills a menu from a list
 * of entries. nextword() and previousword() sort characters into white space, the listed
 * punctuation and everything else, and stop where a run ends; wordat() combines the two. The
 * functions keep no state between calls, and the scans stay inside the text as long as the index
 * passed in does.
 */
#include "widgets/boxkit.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <algorithm>

namespace tavelko::ui {

namespace {

bool space(QStringView text, int at)
{
    return text[at].isSpace();
}

// The characters that end a word.
bool separator(QStringView text, int at)
{
    switch (text[at].unicode()) {
    case u'.': case u',': case u'?': case u'!': case u'@': case u'#': case u'$': case u':': case u';':
    case u'-': case u'<': case u'>': case u'[': case u']': case u'(': case u')': case u'{': case u'}':
    case u'=': case u'/': case u'+': case u'%': case u'&': case u'^': case u'*': case u'\'': case u'"':
    case u'`': case u'~': case u'|': case u'\\':
        return true;
    default:
        return false;
    }
}

} // namespace

int nextword(QStringView text, int at)
{
    const int length = static_cast<int>(text.size());
    if (at < length && separator(text, at)) {
        while (++at < length && separator(text, at)) {
        }
    } else {
        while (at < length && !space(text, at) && !separator(text, at))
            ++at;
    }
    while (at < length && space(text, at))
        ++at;
    return at;
}

int previousword(QStringView text, int at)
{
    while (at > 0 && space(text, at - 1))
        --at;
    if (at > 0 && separator(text, at - 1)) {
        while (--at > 0 && separator(text, at - 1)) {
        }
    } else {
        while (at > 0 && !space(text, at - 1) && !separator(text, at - 1))
            --at;
    }
    return at;
}

std::pair<int, int> wordat(QStringView text, int at)
{
    // Going forward and then back finds the start of the word from its middle and from the space
    // after it. In "foo bar", index 1 and index 3 both go on to 4 and back to 0; trimming the end
    // from 4 to 3 then gives {0, 3}.
    const int start = previousword(text, nextword(text, at));
    int end = nextword(text, start);
    while (end > at && space(text, end - 1))
        --end;
    return {start, std::max(start, end)};
}

void addeditentries(QMenu* menu, const char* context, const std::vector<EditEntry>& entries)
{
    const bool showkeys = QGuiApplication::styleHints()->showShortcutsInContextMenus()
                          && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    for (const EditEntry& entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        QString text = QCoreApplication::translate(context, entry.text);
        const QKeySequence keys(entry.keys);
        if (showkeys && !keys.isEmpty())
            text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(text);
        action->setEnabled(entry.enabled);
        // With the menu as context object the connection ends when the menu is destroyed. The
        // connection holds its own copy of run, so the entries may go as soon as this returns.
        QObject::connect(action, &QAction::triggered, menu, entry.run);
    }
}

} // namespace tavelko::ui
