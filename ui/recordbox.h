// The record box: a multi-line box holding a record text. Core writes line
// breaks as CR LF; the box keeps one paragraph per line, so the two are
// translated here and nowhere else. A lone CR or LF put into the box becomes a
// line break of its own.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace tavelko::ui {

class RecordBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RecordBox(QWidget* parent);

    // The record text: every character as the box holds it, line breaks as CR LF.
    std::string record() const;
    // Replaces the whole record text.
    void setrecord(std::string_view record);

    // What the output step adds at the end of this box's record for a batch.
    QString appendix(std::string_view batch, bool linemode) const;
    // Whether the record can grow by that many characters.
    bool canhold(qsizetype added) const;
    // Adds prepared text at the end with one edit and shows where it ends.
    void append(const QString& appendix);

    // The most characters a record box holds, about 128 MB of record text.
    static qsizetype limit();
    static void setlimit(qsizetype characters); // for tests

private:
    // The last characters of the record text: enough for the output step.
    std::string tail() const;
};

} // namespace tavelko::ui
