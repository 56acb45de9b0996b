// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide against the menus the windows build: every entry of every mode
// window is a row of the guide's menu page with its shortcut, and a keyword of
// its index, so an entry added to a menu cannot go without its help.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "appfixture.h"

namespace tavelko::ui::testing {
namespace {

QString helpsource(const char* name)
{
    QFile file(QStringLiteral(TAVELKO_HELP) + QLatin1Char('/') + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// A menu text as the guide writes it: without its access letter, "(&R)" or "(F)".
QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&?[A-Z]\\)$")));
    return text;
}

struct Entry {
    QString path; // below the menu bar's title, submenus joined by " → "
    QString name; // the entry's own text
    QString shortcut;
};

void collect(const QMenu* menu, const QString& above, std::vector<Entry>& entries)
{
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString name = plain(action->text());
        const QString path = above.isEmpty() ? name : above + QStringLiteral(" → ") + name;
        if (action->menu())
            collect(action->menu(), path, entries);
        else
            entries.push_back({path, name, action->shortcut().toString(QKeySequence::PortableText)});
    }
}

class HelpGuide : public App {};

TEST_F(HelpGuide, EveryMenuEntryAndShortcutIsInTheGuide)
{
    start();
    const QString menupage = helpsource("menu.html");
    const QString keywords = helpsource("help.hhk");
    for (const ModeWindow* window :
         {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)}) {
        std::vector<Entry> entries;
        for (const QAction* title : window->menuBar()->actions()) {
            const QString heading = QStringLiteral("<h2>") + plain(title->text()) + QStringLiteral("</h2>");
            EXPECT_TRUE(menupage.contains(heading)) << qPrintable(heading);
            collect(title->menu(), {}, entries);
        }
        ASSERT_GE(entries.size(), 28u); // the six menus as they are now, or more
        for (const Entry& entry : entries) {
            const QString row = QStringLiteral("<tr><td>") + entry.path + QStringLiteral("</td><td>") + entry.shortcut
                                + QStringLiteral("</td>");
            EXPECT_TRUE(menupage.contains(row)) << "menu.html has no row " << qPrintable(row);
            const QString keyword = QStringLiteral("<param name=\"Name\" value=\"") + entry.name + QLatin1Char('"');
            EXPECT_TRUE(keywords.contains(keyword)) << "help.hhk has no keyword " << qPrintable(entry.name);
        }
    }
}

} // namespace
} // namespace tavelko::ui::testing
