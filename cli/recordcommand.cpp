// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordcommand.h"

#include <algorithm>
#include <new>
#include <variant>

#include "commandline.h"
#include "errors.h"
#include "message.h"
#include "recordfile.h"
#include "texts.h"

namespace tavelko::cli {

namespace {

// What an operation ends in: the new record text or the message instead, and
// a note for standard error after it. Statistics print their text instead of
// a record.
struct Operated {
    std::variant<std::string, Message> result;
    std::string note;
};

// Carries out one operation on the record without changing it. The optionals are dereferenced
// untested, so the command must have passed complete() first: a Sort lacking its sort kind would
// be undefined behaviour.
Operated operate(const RecordCommand& c, std::string_view record)
{
    switch (c.operation) {
    case RecordOperation::Dedupe: return {removerepeats(record), {}};
    case RecordOperation::Join: return {removelinebreaks(record), {}};
    case RecordOperation::Stats: {
        // No value from statistics gives an empty text rather than a message, so the caller still
        // treats it as a result to print.
        const std::optional<Message> box = statistics(record);
        std::string lines = box ? box->text : std::string();
        // The box text breaks its lines with carriage returns; each one is swapped for a newline,
        // so the length stays the same.
        std::replace(lines.begin(), lines.end(), '\r', '\n');
        return {std::move(lines), {}};
    }
    case RecordOperation::BreakLines: return {breaklines(record, c.perline), {}};
    case RecordOperation::Replace: {
        auto replaced = replacevalues(record, {*c.kind, c.content, c.replacement, *c.all});
        if (auto* message = std::get_if<Message>(&replaced))
            return {std::move(*message), {}};
        // The reference allows the new record to be moved out of the variant. The completion text
        // is optional and becomes an empty note when absent.
        Replaced& done = std::get<Replaced>(replaced);
        return {std::move(done.record), done.done ? messagelines(done.done->text) : std::string()};
    }
    case RecordOperation::Filter: return {filtervalues(record, {*c.condition, c.conditiontext, *c.keep}), {}};
    case RecordOperation::Sort: return {sortvalues(record, *c.sortkind, *c.descending), {}};
    }
    // Reached only when the operation holds a value outside the enumerators; the record then comes
    // back unchanged.
    return {std::string(record), {}};
}

} // namespace

bool RecordCommand::complete() const
{
    // Both given or both absent passes; one without the other is refused, which is what lets
    // carryrecord dereference outmode once outfile is set.
    if (outfile.has_value() != outmode.has_value())
        return false;
    switch (operation) {
    // These test whether an option was given, not its value: --once stores false in `all` and
    // still counts as given.
    case RecordOperation::Replace: return kind && all;
    case RecordOperation::Filter: return condition && keep;
    case RecordOperation::Sort: return sortkind && descending;
    default: return true;
    }
}

int carryrecord(const RecordCommand& command, const std::function<bool(std::string_view)>& out,
                const std::function<std::string()>& in, std::string& err)
{
    std::string record;
    // Reading has its own try block because a failure here leaves no record to echo, so `out` is
    // not called. The second block, entered with the record in hand, does echo it.
    try {
        // A named file takes precedence over `in`; with neither, the operation runs on an empty
        // record.
        if (command.infile) {
            auto read = storage::readrecordfile(*command.infile, {});
            if (!read) {
                err = messagelines(text::onlyreadrandtxt);
                return exitmessage;
            }
            record = std::move(read->text);
        } else if (in) {
            record = in();
        }
    } catch (const Failure& failure) {
        err = messagelines(errorbox(failure.what()).text);
        return exitfailure;
    } catch (const std::bad_alloc&) {
        err = messagelines(errorbox(text::outofmemory).text);
        return exitfailure;
    }

    try {
        Operated done = operate(command, record);
        if (auto* message = std::get_if<Message>(&done.result)) {
            // With --out, standard output stays empty even on a refusal; without it, whatever
            // reads the output still gets the original record.
            if (!command.outfile)
                out(record);
            err = messagelines(message->text);
            return exitmessage;
        }
        const std::string& result = std::get<std::string>(done.result);
        if (command.outfile) {
            if (!storage::saverecordfile(*command.outfile, result, filetag(*command.outmode))) {
                err = messagelines(text::onlyrandtxt);
                return exitmessage;
            }
        } else {
            out(result);
        }
        // The note is handed over only after the result has been written or saved, so a completion
        // text does not accompany a failed save.
        err = std::move(done.note);
        return exitbatch;
    } catch (const Failure& failure) {
        if (!command.outfile)
            out(record);
        err = messagelines(errorbox(failure.what()).text);
    } catch (const std::bad_alloc&) {
        if (!command.outfile)
            out(record);
        err = messagelines(errorbox(text::outofmemory).text);
    }
    // Both handlers of the second block end here, after filling err.
    return exitfailure;
}

} // namespace tavelko::cli
