// What the generation box and the record box share: word boundaries found near
// a position, and the edit menu.
#pragma once

#include <QKeySequence>
#include <QStringView>
#include <functional>
#include <utility>
#include <vector>

class QMenu;

namespace tavelko::ui {

// Word moves in a stretch of text, as Qt's text boxes make them: `at` lies in
// `text`; the results are indices in `text`. A word is a run of characters that
// are neither white space nor punctuation, or a run of punctuation.
int nextword(QStringView text, int at);     // past the word at `at` and the spaces after it
int previousword(QStringView text, int at); // back over spaces, then to the start of the word
// The word under `at` (its start and end) as a double click selects it.
std::pair<int, int> wordat(QStringView text, int at);

// One entry of a box's edit menu: Qt's own text in the user's language (from
// `context` of Qt's translations) with the keys that do the same.
struct EditEntry {
    const char* text;
    QKeySequence::StandardKey keys;
    bool enabled;
    std::function<void()> run;
};
// Undo, redo, cut, copy, paste, delete, select all, in the order of Qt's own text boxes.
void addeditentries(QMenu* menu, const char* context, const std::vector<EditEntry>& entries);

} // namespace tavelko::ui
