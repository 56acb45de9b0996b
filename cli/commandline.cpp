// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "configstore.h"
#include "configtext.h"
#include "errors.h"
#include "message.h"
#include "random.h"
#include "recordfile.h"
#include "texts.h"
#include "xlsxcompanion.h"

namespace tavelko::cli {

namespace {

// Decimal digits only: no sign, no spaces, within 64 bits.
std::optional<std::uint64_t> parsedigits(std::string_view text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // The three tests cover different input: an empty text, a value from_chars refuses, and text
    // left over after the digits. "12a" stops at the "a", so next is short of end.
    // "18446744073709551616", one above the largest 64-bit value, sets error. Leading zeros pass,
    // so "007" gives 7.
    if (text.empty() || error != std::errc{} || next != end)
        return std::nullopt;
    return value;
}

// The command while its arguments are read, and what is settled only once all
// of them are in.
struct Reading {
    Command command;
    // Set by the --mode option of write and checked by modegiven. The mode stored in the command
    // cannot show by itself whether the option was given.
    bool modeseen = false;
    // Views of the argument strings, held as text until marknorepeat can set them against the
    // finished table.
    std::vector<std::string_view> norepeat; // dim: the dimensions --no-repeat names
};

// One option of a subcommand. apply takes the option's value (nothing for a
// flag) and returns false for a value the tool does not understand.
struct Option {
    std::string_view name;
    // When true, the parser consumes the next argument and hands it to apply; when false, apply
    // gets an empty view.
    bool takesvalue;
    // When false, a second use of the option in one command line is a usage error. The parser
    // checks this, so apply need not.
    bool repeatable;
    // A plain function pointer, so template instances and lambdas without captures can both stand
    // in the constexpr tables.
    bool (*apply)(Reading&, std::string_view value);
};

// Carries a command out, its output going to the consumer; the message that
// ends it instead, if any.
using Action = std::optional<Message> (*)(const Command&, const BatchOutput::Consumer&, const Input&);

// A row ties the parsing of a subcommand to its carrying out: parsecommandline uses the file,
// option and finish fields, and run later finds carry again through the mode. A null finish means
// nothing is left to check. A null carry means run must have a branch of its own for that mode; a
// new row with neither would be called through a null pointer.
struct Subcommand {
    std::string_view name;
    // The record operations share Mode::Record, so the mode does not name one row there;
    // RecordCommand::operation tells them apart.
    Command::Mode mode;
    bool takesfile; // a file name before the options
    // A view, not a copy: the option arrays must outlive the table, which the constexpr arrays at
    // namespace scope do.
    std::span<const Option> options;
    bool (*finish)(Reading&); // after the last argument: false for a usage error
    Action carry;
    bool fileamongoptions = false; // one argument that is no option is the file
};

constexpr Option seedoption = {"--seed", true, false, [](Reading& r, std::string_view value) {
                                   // An unreadable seed such as "-1" or "1.5" leaves the field
                                   // empty, and the next line turns that into a usage error.
                                   r.command.seed = parsedigits(value);
                                   return r.command.seed.has_value();
                               }};

// An option that sets one field of the request as it is written.
template <auto request, auto field>
bool store(Reading& r, std::string_view value)
{
    (r.command.*request).*field = value;
    // True for every text: the value is not checked while parsing. "--min abc" gets through here
    // and reaches the generator as text, and a complaint would come back as a message rather than
    // as a usage error.
    return true;
}

// Used for flags, so the view is ignored. Without the flag, repeat keeps the value the request
// starts with.
template <auto request>
bool forbidrepeats(Reading& r, std::string_view)
{
    (r.command.*request).repeat = false;
    return true;
}

constexpr std::array rangeoptions = {
    Option{"--min", true, false, store<&Command::range, &RangeRequest::minimum>},
    Option{"--max", true, false, store<&Command::range, &RangeRequest::maximum>},
    Option{"--precision", true, false, store<&Command::range, &RangeRequest::precision>},
    Option{"--count", true, false, store<&Command::range, &RangeRequest::count>},
    Option{"--no-repeat", false, false, forbidrepeats<&Command::range>},
    seedoption,
};

constexpr std::array enumoptions = {
    Option{"--set", true, false, store<&Command::enumeration, &EnumRequest::set>},
    Option{"--count", true, false, store<&Command::enumeration, &EnumRequest::count>},
    Option{"--no-repeat", false, false, forbidrepeats<&Command::enumeration>},
    seedoption,
};

// Each --range or --enum is the next row of the dimension table.
bool adddimension(Reading& r, std::string_view type, std::string_view parameter)
{
    // A row starts with repeats allowed; marknorepeat may change that later. Both option kinds
    // append to the same table, so "--enum A --range B" makes the enumeration dimension 1 and the
    // range dimension 2.
    r.command.dim.rows.push_back({std::string(type), std::string(parameter), std::string(text::allowed)});
    return true;
}

// Here --no-repeat takes a dimension number and may be repeated, while for range and enum it is a
// flag given at most once.
constexpr std::array dimoptions = {
    Option{"--range", true, true, [](Reading& r, std::string_view v) { return adddimension(r, text::rangetype, v); }},
    Option{"--enum", true, true, [](Reading& r, std::string_view v) { return adddimension(r, text::enumtype, v); }},
    Option{"--no-repeat", true, true,
           [](Reading& r, std::string_view v) {
               // The number is not looked up yet, because "--no-repeat 2" may stand before the
               // second dimension has been given.
               r.norepeat.push_back(v);
               return true;
           }},
    Option{"--count", true, false, store<&Command::dim, &DimRequest::count>},
    seedoption,
};

// --no-repeat K names one of the dimensions given, each at most once.
bool marknorepeat(Reading& r)
{
    // Runs as the finish step, when the number of rows is final. With two rows, "--no-repeat 2"
    // changes rows[1], while "--no-repeat 3" is a usage error.
    std::vector<DimensionRow>& rows = r.command.dim.rows;
    for (const std::string_view k : r.norepeat) {
        const auto index = parsedigits(k);
        // The order of the tests matters: the range is settled before rows is indexed, so 0 cannot
        // wrap round to a huge index. The last test finds a dimension already named, also when it
        // is spelled differently, as "2" and then "02".
        if (!index || *index < 1 || *index > rows.size() || rows[*index - 1].repeat == text::notallowed)
            return false;
        rows[*index - 1].repeat = text::notallowed;
    }
    return true;
}

// Draws with a random source of the command's own, streaming the batch; its
// closing newline follows a whole batch.
template <std::optional<Message> (*generate)(const Command&, RandomSource&, BatchOutput&)>
std::optional<Message> drawn(const Command& command, const BatchOutput::Consumer& out, const Input&)
{
    // With --seed the source starts from that number, so a draw can be repeated; without it the
    // source is built by its default constructor.
    RandomSource source = command.seed ? RandomSource(RandomSource::seeded(*command.seed)) : RandomSource();
    // Streamed: the batch is never held whole, so it has no size limit here.
    BatchOutput batch(out);
    // The generator is a template parameter, so each instance of drawn has the plain signature
    // that Action asks for and can be put in the subcommand table.
    auto message = generate(command, source, batch);
    if (!message)
        out("\n");
    return message;
}

// This adapter and the two after it pick the request out of the command, giving the differing
// generators the one signature that drawn takes.
std::optional<Message> rangebatch(const Command& command, RandomSource& source, BatchOutput& out)
{
    return generaterange(command.range, source, out);
}

std::optional<Message> enumbatch(const Command& command, RandomSource& source, BatchOutput& out)
{
    return generateenum(command.enumeration, source, out);
}

std::optional<Message> dimbatch(const Command& command, RandomSource& source, BatchOutput& out)
{
    return generatedim(command.dim, source, out);
}

// --encoding of read (auto, gbk, utf-8) and of write (gbk, utf-8): how a ".txt" is
// read or saved, as the open and save dialogs choose it.
template <bool autoallowed>
bool chooseencoding(Reading& r, std::string_view value)
{
    // For read, "auto" succeeds without storing anything, which leaves the encoding empty exactly
    // as if the option were absent. For write the same word is a usage error.
    if (value == "gbk")
        r.command.encoding = storage::TextEncoding::Gbk;
    else if (value == "utf-8")
        r.command.encoding = storage::TextEncoding::Utf8;
    else
        return autoallowed && value == "auto";
    return true;
}

constexpr std::array readoptions = {
    Option{"--print-mode", false, false,
           [](Reading& r, std::string_view) {
               r.command.printmode = true;
               return true;
           }},
    Option{"--encoding", true, false, chooseencoding<true>},
};

constexpr std::array writeoptions = {
    Option{"--mode", true, false,
           [](Reading& r, std::string_view value) {
               constexpr std::array<std::string_view, 3> names = {"range", "enum", "dim"};
               const auto found = std::find(names.begin(), names.end(), value);
               // An unknown word leaves found at the end, which is place 3; the modulo keeps the
               // index inside modes, so the lookup is valid even then. The value stored in that
               // case is not used, because the next line reports failure.
               r.command.filemode = modes[static_cast<std::size_t>(found - names.begin()) % modes.size()];
               // Assigns and returns the same result: an unknown word both leaves modeseen false
               // and makes the option fail.
               return r.modeseen = found != names.end();
           }},
    Option{"--encoding", true, false, chooseencoding<false>},
};

bool modegiven(Reading& r)
{
    // The option table cannot say that an option is required, so this finish step refuses a write
    // without --mode.
    return r.modeseen;
}

// The record text of a file, as 读取 reads it.
std::optional<Message> readfile(const Command& command, const BatchOutput::Consumer& out, const Input&)
{
    const auto read = storage::readrecordfile(command.file, {}, command.encoding);
    // An empty result becomes a message, which run prints on standard error with exitmessage as
    // the status.
    if (!read)
        return warning(text::onlyreadrandtxt);
    // The mode tag goes on a line of its own before the text. A consumer that returns false wants
    // no more output, so the text is not sent, and the command ends without a message.
    if (command.printmode && !(out(read->tag) && out("\n")))
        return std::nullopt;
    out(read->text);
    return std::nullopt;
}

// Standard input saved as 保存 saves a record box, without the overwrite question.
std::optional<Message> writefile(const Command& command, const BatchOutput::Consumer&, const Input& in)
{
    // Checked before the input is called, so standard input is not read for a file name that
    // cannot be saved.
    if (storage::recordformat(command.file) == storage::RecordFormat::None)
        return warning(text::onlyrandtxt);
    // Without an input function the record saved is empty. The encoding is GBK unless --encoding
    // named another.
    const bool saved = storage::saverecordfile(command.file, in ? in() : std::string(), filetag(command.filemode),
                                               command.encoding.value_or(storage::TextEncoding::Gbk));
    // A failed save gives the same message as an unsuitable name. The optional type is spelled out
    // because nullopt and a Message have no common type for the conditional expression.
    return saved ? std::nullopt : std::optional<Message>(warning(text::onlyrandtxt));
}

// Saved configurations: config list and draw.

template <auto field>
bool storevalue(Reading& r, std::string_view value)
{
    // The fields set this way are optional, so an option given with an empty text still counts as
    // given when onesource looks at them.
    r.command.*field = std::string(value);
    return true;
}

constexpr Option storeoption = {"--store", true, false, storevalue<&Command::store>};

constexpr std::array configoptions = {storeoption};

// The word after "config" is read as the file argument; "list" is the only one.
bool islist(Reading& r)
{
    // The parser has already required a word after "config"; any other word than this one is a
    // usage error.
    return r.command.file == "list";
}

constexpr std::array drawoptions = {
    Option{"--saved", true, false, storevalue<&Command::saved>},
    storeoption,
    Option{"--mode", true, false,
           [](Reading& r, std::string_view value) {
               constexpr std::array<std::string_view, 3> names = {"range", "enum", "dim"};
               const auto found = std::find(names.begin(), names.end(), value);
               // Refused before configmode is touched, so a set configmode means a known mode and
               // the index below is within the three names.
               if (found == names.end())
                   return false;
               r.command.configmode = modes[static_cast<std::size_t>(found - names.begin())];
               return true;
           }},
    Option{"--config", true, false, storevalue<&Command::config>},
    seedoption,
};

// Either a saved configuration, from the given store or the application's, or a mode
// and a text.
bool onesource(Reading& r)
{
    // Accepted are --saved with or without --store, and --mode together with --config. Refused are
    // --saved beside --mode or --config, --store without --saved, and a mode without its text. A
    // seed may go with either form. configurationof relies on this check when it dereferences the
    // optionals.
    const Command& c = r.command;
    if (c.saved)
        return !c.configmode && !c.config;
    return !c.store && c.configmode && c.config;
}

// The store the application uses: tavelko is installed beside tavelko-cli, so its
// folder is the folder of this executable.
std::string storeof(const Command& command)
{
    if (command.store)
        return *command.store;
    // The overload with an error code reports a failure instead of throwing.
    std::error_code error;
    // On Linux this link points at the running executable, so the result does not depend on the
    // current folder or on how the command was typed. If it cannot be read, the current folder is
    // used instead.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return storage::storepath(error ? std::string(".") : self.parent_path().string());
}

std::optional<Message> listconfigs(const Command& command, const BatchOutput::Consumer& out, const Input&)
{
    const std::vector<storage::SavedConfiguration> table = storage::readconfigs(storeof(command));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const storage::SavedConfiguration& c = table[i];
        // The number counts from 1 and is the one draw --saved accepts, so both must keep
        // following the order of readconfigs.
        const std::string line = std::to_string(i + 1) + "\t" + c.name + "\t" + c.mode + "\t" + c.text + "\n";
        // A consumer that takes no more output ends the listing quietly, without a message.
        if (!out(line))
            break;
    }
    return std::nullopt;
}

// The parameters of the configuration the command names, or the message that ends it.
Applying configurationof(const Command& command)
{
    // Without --saved, onesource has made sure that both the mode and the text are present, so
    // neither dereference can meet an empty optional.
    if (!command.saved)
        return readconfig(modename(*command.configmode), *command.config);
    const std::string store = storeof(command);
    const std::vector<storage::SavedConfiguration> table = storage::readconfigs(store);
    const std::string& wanted = *command.saved;
    // A number first, since names may repeat; then the first row of that name.
    auto row = table.end();
    // In a table of three rows "2" picks the second row, even if another row is named "2". "12" is
    // outside the table, so it is looked up as a name, as is any text that is not all digits.
    if (const auto number = parsedigits(wanted); number && *number >= 1 && *number <= table.size())
        row = table.begin() + static_cast<std::ptrdiff_t>(*number - 1);
    else
        row = std::find_if(table.begin(), table.end(), [&](const auto& c) { return c.name == wanted; });
    if (row == table.end())
        return warning(fill(nosavedconfig, wanted, store));
    // The stored mode is free text from the store, so it may match no mode. That comes back as
    // monostate and is turned into a message giving the row's number, counted from 1, and the mode
    // text found there.
    Applying applying = readconfig(row->mode, row->text);
    if (std::holds_alternative<std::monostate>(applying))
        return warning(fill(nomodeofconfig, std::to_string(row - table.begin() + 1), row->mode));
    return applying;
}

std::optional<Message> configbatch(const Command& command, RandomSource& source, BatchOutput& out)
{
    // The variant decides which generator runs, so one draw command serves all three kinds of
    // configuration.
    Applying applying = configurationof(command);
    if (auto* range = std::get_if<RangeParameters>(&applying))
        return generaterange(range->request, source, out);
    if (auto* enumeration = std::get_if<EnumParameters>(&applying))
        return generateenum(enumeration->request, source, out);
    if (auto* dim = std::get_if<DimParameters>(&applying))
        return generatedim(dim->request, source, out);
    // With the three parameter types ruled out, the message is what remains; for a saved row
    // configurationof has already replaced the monostate.
    return std::get<Message>(std::move(applying));
}

// The record operations: every option stores into Command::record; --once and
// --all (and each such pair) exclude each other.
template <auto field>
bool storerecord(Reading& r, std::string_view value)
{
    r.command.record.*field = value;
    return true;
}

// An option naming one of a few words; the word's place picks the value.
template <auto field, auto values>
bool choose(Reading& r, std::string_view value, std::span<const std::string_view> names)
{
    // Names and values are matched by place alone, so the two arrays must have the same order and
    // length. "eq" is at place 1 of conditionnames and so gives Condition::Equal, at place 1 of
    // conditions.
    const auto found = std::find(names.begin(), names.end(), value);
    if (found == names.end())
        return false;
    r.command.record.*field = values[static_cast<std::size_t>(found - names.begin())];
    return true;
}

// One of two flags that set the same switch.
template <auto field, bool value>
bool flag(Reading& r, std::string_view)
{
    auto& set = r.command.record.*field;
    // The switch is an optional with three states. After --once it holds false, which still counts
    // as set, so a following --all fails here. The parser's own check for repeated options would
    // miss this, since the two flags are different options. With neither flag given it stays
    // empty, and RecordCommand::complete can see that.
    if (set.has_value())
        return false;
    set = value;
    return true;
}

constexpr std::array<std::string_view, 3> modenames = {"range", "enum", "dim"};
constexpr std::array<std::string_view, 3> kindnames = {"one", "range", "set"};
constexpr std::array kinds = {ReplaceKind::One, ReplaceKind::Range, ReplaceKind::Set};
// The order must match the conditions array below: adding or moving a word in one without the
// other would silently select a different condition.
constexpr std::array<std::string_view, 7> conditionnames = {"between", "eq", "gt", "lt", "ge", "le", "in"};
constexpr std::array conditions = {Condition::Between, Condition::Equal,          Condition::Greater,
                                   Condition::Less,    Condition::GreaterOrEqual, Condition::LessOrEqual,
                                   Condition::Listed};
constexpr std::array<std::string_view, 2> sortnames = {"number", "chars"};
constexpr std::array sortkinds = {SortKind::Number, SortKind::Characters};

// Kept apart from iooptions because stats takes an input but neither --out nor --mode.
constexpr Option inoption = {"--in", true, false, storerecord<&RecordCommand::infile>};
constexpr std::array<Option, 3> iooptions = {
    inoption,
    Option{"--out", true, false, storerecord<&RecordCommand::outfile>},
    Option{"--mode", true, false,
           [](Reading& r, std::string_view v) { return choose<&RecordCommand::outmode, modes>(r, v, modenames); }},
};

// Builds a subcommand's table at compile time: its own options first, then the three of iooptions.
// For breaklines that makes 1 + 3 = 4 entries. The 3 here must stay equal to the size of
// iooptions, or the second copy would not fit the array.
template <std::size_t n>
constexpr std::array<Option, n + 3> withio(std::array<Option, n> own)
{
    std::array<Option, n + 3> all{};
    std::copy(own.begin(), own.end(), all.begin());
    std::copy(iooptions.begin(), iooptions.end(), all.begin() + n);
    return all;
}

constexpr std::array<Option, 1> statsoptions = {inoption};
// An empty list of its own options, so dedupe and join accept just the three input and output
// options.
constexpr auto plainoptions = withio(std::array<Option, 0>{});
constexpr auto breakoptions = withio(std::array{
    Option{"--per", true, false, storerecord<&RecordCommand::perline>},
});
// --once and --all are two settings of one switch, so giving both is refused by flag, whatever
// their order.
constexpr auto replaceoptions = withio(std::array{
    Option{"--kind", true, false,
           [](Reading& r, std::string_view v) { return choose<&RecordCommand::kind, kinds>(r, v, kindnames); }},
    Option{"--content", true, false, storerecord<&RecordCommand::content>},
    Option{"--to", true, false, storerecord<&RecordCommand::replacement>},
    Option{"--once", false, false, flag<&RecordCommand::all, false>},
    Option{"--all", false, false, flag<&RecordCommand::all, true>},
});
// --keep and --remove share one switch in the same way, and --cond stores the condition while its
// operand comes separately through --text.
constexpr auto filteroptions = withio(std::array{
    Option{"--cond", true, false,
           [](Reading& r, std::string_view v) {
               return choose<&RecordCommand::condition, conditions>(r, v, conditionnames);
           }},
    Option{"--text", true, false, storerecord<&RecordCommand::conditiontext>},
    Option{"--keep", false, false, flag<&RecordCommand::keep, true>},
    Option{"--remove", false, false, flag<&RecordCommand::keep, false>},
});
constexpr auto sortoptions = withio(std::array{
    Option{"--by", true, false,
           [](Reading& r, std::string_view v) { return choose<&RecordCommand::sortkind, sortkinds>(r, v, sortnames); }},
    Option{"--asc", false, false, flag<&RecordCommand::descending, false>},
    Option{"--desc", false, false, flag<&RecordCommand::descending, true>},
});

// freq and export.
template <auto field>
bool freqflag(Reading& r, std::string_view)
{
    // A plain bool, unlike the optional behind flag: it can be turned on but cannot tell a
    // conflict, so export compares its two flags in exportcomplete.
    r.command.freq.*field = true;
    return true;
}

constexpr std::array<std::string_view, 2> ordernames = {"value", "count"};
constexpr std::array freqorders = {FrequencyOrder::Value, FrequencyOrder::Count};

// Shared by freq and export, which both read their input name from Command::freq rather than from
// Command::record.
constexpr Option freqinoption = {"--in", true, false, [](Reading& r, std::string_view v) {
                                     r.command.freq.infile = std::string(v);
                                     return true;
                                 }};
constexpr std::array freqoptions = {
    freqinoption,
    Option{"--by", true, false,
           [](Reading& r, std::string_view v) {
               const auto found = std::find(ordernames.begin(), ordernames.end(), v);
               if (found == ordernames.end())
                   return false;
               // The place in ordernames picks the entry of freqorders, so the two arrays must
               // stay in step.
               r.command.freq.order = freqorders[static_cast<std::size_t>(found - ordernames.begin())];
               return true;
           }},
    Option{"--csv", false, false, freqflag<&FreqCommand::csv>},
    Option{"--fair", false, false, freqflag<&FreqCommand::fair>},
    Option{"--range", true, false,
           [](Reading& r, std::string_view v) {
               r.command.freq.range = std::string(v);
               return true;
           }},
    Option{"--set", true, false,
           [](Reading& r, std::string_view v) {
               r.command.freq.set = std::string(v);
               return true;
           }},
};

// freq: a universe for the fairness check only with --fair, and at most one.
bool universegiven(Reading& r)
{
    const FreqCommand& c = r.command.freq;
    // "--fair" alone passes, as does "--fair --range ..."; a range or set without --fair fails,
    // and giving both fails even with it.
    return !(c.range && c.set) && (c.fair || (!c.range && !c.set));
}
constexpr std::array exportoptions = {
    freqinoption,
    Option{"--csv", false, false, freqflag<&FreqCommand::csv>},
    Option{"--xlsx", false, false, freqflag<&FreqCommand::xlsx>},
};

// export: --in, one of --csv and --xlsx, and the file to write.
bool exportcomplete(Reading& r)
{
    FreqCommand& c = r.command.freq;
    // The parser puts the free argument into Command::file; it is copied because exportrecord
    // receives just the FreqCommand. With no such argument the name is empty and the last test
    // refuses it.
    c.outfile = r.command.file;
    // Comparing the two flags for inequality demands exactly one: neither and both are equally
    // refused.
    return c.infile && c.csv != c.xlsx && !c.outfile.empty();
}

std::optional<Message> exportfile(const Command& command, const BatchOutput::Consumer&, const Input&)
{
    return exportrecord(command.freq);
}

// rounds and verify.
template <auto field>
bool roundsvalue(Reading& r, std::string_view value)
{
    // Kept as text, the seed included: unlike seedoption, this does not require decimal digits.
    r.command.rounds.*field = std::string(value);
    return true;
}

constexpr std::array roundsoptions = {
    Option{"--set", true, false, roundsvalue<&RoundsCommand::set>},
    Option{"--roster", true, false, roundsvalue<&RoundsCommand::roster>},
    Option{"--range", true, false, roundsvalue<&RoundsCommand::range>},
    Option{"--rounds", true, false, roundsvalue<&RoundsCommand::rounds>},
    Option{"--per", true, false, roundsvalue<&RoundsCommand::per>},
    Option{"--seed", true, false, roundsvalue<&RoundsCommand::seed>},
    Option{"--out", true, false, roundsvalue<&RoundsCommand::outfile>},
    Option{"--encoding", true, false,
           [](Reading& r, std::string_view value) {
               // Reuses the parser of write, so "auto" is refused. It stores into
               // Command::encoding, and the copy below passes the choice on to the rounds. The
               // first field stays set, which is how roundscomplete knows that the option was
               // given.
               if (!chooseencoding<false>(r, value))
                   return false;
               r.command.rounds.encoding = *r.command.encoding;
               return true;
           }},
    Option{"--column", true, false,
           [](Reading& r, std::string_view value) {
               const auto column = parsedigits(value);
               // Columns count from 1, so "0" is a usage error, as is anything that is not plain
               // digits.
               if (!column || *column < 1)
                   return false;
               r.command.rounds.column = static_cast<std::size_t>(*column);
               return true;
           }},
    Option{"--merge", false, false,
           [](Reading& r, std::string_view) {
               r.command.rounds.merge = true;
               return true;
           }},
};

// One pool, R and K; --out names a .rand; --column and --merge only with a roster,
// --encoding only with --out.
bool roundscomplete(Reading& r)
{
    const RoundsCommand& c = r.command.rounds;
    // The format is judged by recordformat from the name, before anything is drawn, so an
    // unsuitable name costs no work.
    if (c.outfile && storage::recordformat(*c.outfile) != storage::RecordFormat::Rand)
        return false;
    if ((c.column != 1 || c.merge) && !c.roster)
        return false;
    // Command::encoding is empty unless --encoding was given, so this refuses an encoding with no
    // file to write.
    return c.complete() && (!r.command.encoding || c.outfile);
}

// With no options of its own, verify accepts nothing after the file name except --help, which the
// parser handles itself.
constexpr std::array<Option, 0> verifyoptions = {};

template <RecordOperation operation>
bool recordcommand(Reading& r)
{
    // Stored before complete() is called, so that the check sees the operation together with its
    // options. It is also what tells carryrecord which operation to perform, as the mode is the
    // same for all of them.
    r.command.record.operation = operation;
    return r.command.record.complete();
}

// Every subcommand is one row: its name, its options, what is settled once all
// of them are read, and how it is carried out.
constexpr std::array subcommands = {
    Subcommand{"range", Command::Mode::Range, false, rangeoptions, nullptr, drawn<rangebatch>},
    Subcommand{"enum", Command::Mode::Enum, false, enumoptions, nullptr, drawn<enumbatch>},
    Subcommand{"dim", Command::Mode::Dim, false, dimoptions, marknorepeat, drawn<dimbatch>},
    Subcommand{"read", Command::Mode::Read, true, readoptions, nullptr, readfile},
    Subcommand{"write", Command::Mode::Write, true, writeoptions, modegiven, writefile},
    Subcommand{"config", Command::Mode::ConfigList, true, configoptions, islist, listconfigs},
    Subcommand{"draw", Command::Mode::Draw, false, drawoptions, onesource, drawn<configbatch>},
    // The record operations are carried out by carryrecord.
    Subcommand{"dedupe", Command::Mode::Record, false, plainoptions, recordcommand<RecordOperation::Dedupe>, nullptr},
    Subcommand{"join", Command::Mode::Record, false, plainoptions, recordcommand<RecordOperation::Join>, nullptr},
    Subcommand{"stats", Command::Mode::Record, false, statsoptions, recordcommand<RecordOperation::Stats>, nullptr},
    Subcommand{"breaklines", Command::Mode::Record, false, breakoptions, recordcommand<RecordOperation::BreakLines>,
               nullptr},
    Subcommand{"replace", Command::Mode::Record, false, replaceoptions, recordcommand<RecordOperation::Replace>,
               nullptr},
    Subcommand{"filter", Command::Mode::Record, false, filteroptions, recordcommand<RecordOperation::Filter>, nullptr},
    Subcommand{"sort", Command::Mode::Record, false, sortoptions, recordcommand<RecordOperation::Sort>, nullptr},
    // freq is carried out by printfrequencies, which has a note for standard error.
    Subcommand{"freq", Command::Mode::Freq, false, freqoptions, universegiven, nullptr},
    Subcommand{"export", Command::Mode::Export, false, exportoptions, exportcomplete, exportfile, true},
    // rounds has a note for standard error; verify has exit statuses of its own.
    Subcommand{"rounds", Command::Mode::Rounds, false, roundsoptions, roundscomplete, nullptr},
    Subcommand{"verify", Command::Mode::Verify, true, verifyoptions, nullptr, nullptr},
};

// Returns the first row with the mode, which is enough for run because the shared Mode::Record is
// handled before this is called. Usage, Help and Version have no row and give null; run returns
// for those earlier too, and so uses the result unchecked.
const Subcommand* subcommandof(Command::Mode mode)
{
    for (const Subcommand& sub : subcommands)
        if (sub.mode == mode)
            return &sub;
    return nullptr;
}

} // namespace

// Finds the subcommand's row, takes its file name if it needs one, then walks the options, each
// storing into a Reading through its apply. The finish step comes last, since it judges options in
// combination. Nothing is carried out and no error text is made here: every mistake yields the
// same default Command, which run answers with the usage text.
Command parsecommandline(std::span<const char* const> args)
{
    const Command usageerror;
    if (args.empty())
        return usageerror;
    const std::string_view name = args[0];
    // Both words must stand alone. With anything after them they are looked up as subcommands,
    // match no row and end as a usage error.
    if ((name == "--help" || name == "--version") && args.size() == 1) {
        Command command;
        command.mode = name == "--help" ? Command::Mode::Help : Command::Mode::Version;
        return command;
    }
    const auto sub =
        std::find_if(subcommands.begin(), subcommands.end(), [&](const Subcommand& s) { return s.name == name; });
    if (sub == subcommands.end())
        return usageerror;

    Reading reading;
    reading.command.mode = sub->mode;
    std::size_t first = 1;
    if (sub->takesfile) {
        // The file must directly follow the subcommand. A word beginning with "--" is taken for an
        // option in the wrong place, while a single dash may begin a file name.
        if (args.size() < 2 || std::string_view(args[1]).starts_with("--"))
            return usageerror;
        reading.command.file = args[1];
        first = 2;
    }
    // One entry for each option of this subcommand, at the same place as in its table.
    std::vector<bool> seen(sub->options.size());
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Recognised wherever an option may stand, and it discards what was read so far. Mistakes
        // in earlier arguments have already returned by then; later ones are not looked at. As the
        // value of an option, "--help" is just text and does not get here.
        if (arg == "--help") {
            Command command;
            command.mode = Command::Mode::Help;
            return command;
        }
        const auto option =
            std::find_if(sub->options.begin(), sub->options.end(), [&](const Option& o) { return o.name == arg; });
        if (option == sub->options.end()) {
            // A free word is the file where the row allows it, before, between or after the
            // options. A second one is refused because the file is already set.
            if (!sub->fileamongoptions || arg.starts_with("--") || !reading.command.file.empty())
                return usageerror;
            reading.command.file = arg;
            continue;
        }
        const auto k = static_cast<std::size_t>(option - sub->options.begin());
        if (seen[k] && !option->repeatable)
            return usageerror;
        seen[k] = true;
        // An option's value is the next argument, whatever it looks like.
        std::string_view value;
        if (option->takesvalue) {
            if (i + 1 >= args.size())
                return usageerror;
            // Advancing i also steps over the value, so the loop does not read it as an option. In
            // "--min --max" the text "--max" becomes the minimum.
            value = args[++i];
        }
        if (!option->apply(reading, value))
            return usageerror;
    }
    // Runs even when no options were given, which is how missing required options are found.
    if (sub->finish && !sub->finish(reading))
        return usageerror;
    return reading.command;
}

std::vector<SubcommandOptions> subcommandoptions()
{
    std::vector<SubcommandOptions> table;
    for (const Subcommand& sub : subcommands) {
        SubcommandOptions row{sub.name, {}};
        // Options shared between subcommands are listed again in each row that takes them, in the
        // order of its table.
        for (const Option& option : sub.options)
            row.options.push_back(option.name);
        table.push_back(std::move(row));
    }
    return table;
}

std::string messagelines(std::string_view text)
{
    std::string lines(text);
    // Carriage returns separate the lines of a message text. They are replaced one for one, so
    // "a\rb" becomes "a\nb" and then gets its closing newline.
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    lines.push_back('\n');
    return lines;
}

// Turns a parsed command into output, error text and an exit status. The modes without a usable
// carry function are branched off first; the rest go through their row in the table. Output goes
// straight to the consumer as it is made, while error text is gathered in the result for the
// caller. A status not set here stays as Result starts it.
Result run(const Command& command, const BatchOutput::Consumer& out, const Input& in)
{
    Result result;
    if (command.mode == Command::Mode::Usage) {
        result.err.append(usage).push_back('\n');
        result.status = exitusage;
        return result;
    }
    if (command.mode == Command::Mode::Help) {
        // Each part is sent after the one before it was accepted, so a closed output ends the help
        // early without an error.
        if (out(usage) && out("\n"))
            out(help);
        return result;
    }
    if (command.mode == Command::Mode::Version) {
        out(versionline);
        return result;
    }
    if (command.mode == Command::Mode::Record) {
        // carryrecord fills in both the status and the error text itself. It is called outside the
        // try block, so the handlers below do not apply to it.
        result.status = carryrecord(command.record, out, in, result.err);
        return result;
    }
    try {
        if (command.mode == Command::Mode::Verify) {
            // verify returns a status of its own, so its outcome does not pass through the message
            // handling below.
            result.status = verifyfile(command.file, out, result.err);
            return result;
        }
        // Freq and Rounds can leave a note in the error text while still succeeding, so they are
        // given result.err, which the Action signature has no room for. Their rows have a null
        // carry and must not reach the last branch.
        const auto message = command.mode == Command::Mode::Freq ? printfrequencies(command.freq, out, in, result.err)
                             : command.mode == Command::Mode::Rounds
                                 ? drawrounds(command.rounds, out, result.err)
                                 : subcommandof(command.mode)->carry(command, out, in);
        if (message) {
            // Assigned, not appended: a message replaces a note that was written before it.
            result.err = messagelines(message->text);
            result.status = exitmessage;
        }
    } catch (const HandedOn& companion) {
        // The exception already carries finished error text and a status, so both are passed on
        // unchanged.
        result.err = companion.err;
        result.status = companion.status;
    } catch (const Failure& failure) {
        // A Failure has its own status, apart from the one for messages, so a caller can tell the
        // two outcomes apart. Output already handed to the consumer is not taken back.
        result.err = messagelines(errorbox(failure.what()).text);
        result.status = exitfailure;
    } catch (const std::bad_alloc&) {
        result.err = messagelines(errorbox(text::outofmemory).text);
        result.status = exitfailure;
    }
    return result;
}

} // namespace tavelko::cli
