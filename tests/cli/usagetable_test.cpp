// SPDX-License-Identifier: GPL-3.0-or-later
// The usage lines against the tool's table of subcommands: each subcommand has a
// form, and its forms name exactly the options it takes.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "commandline.h"

namespace {

using namespace tavelko;
using Names = std::set<std::string>;

// The option names a text mentions ("--min", "--no-repeat").
Names optionsin(const std::string& text)
{
    static const std::regex option("--[a-z][a-z-]*");
    Names names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

// The options of each form of the usage lines, by the form's first word after
// "tavelko-cli", with [IO] spelt out as the line "IO: ..." gives it.
std::map<std::string, Names> usageforms(std::string_view usage)
{
    std::istringstream lines{std::string(usage)};
    std::map<std::string, std::string> forms;
    std::string io;
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.starts_with("usage: ") ? 7 : line.find_first_not_of(' '));
        if (line.starts_with("IO: ")) {
            io = line;
            continue;
        }
        EXPECT_TRUE(line.starts_with("tavelko-cli ")) << line;
        std::istringstream words(line);
        std::string program, name;
        words >> program >> name;
        forms[name] += line + "\n";
    }
    std::map<std::string, Names> options;
    for (auto& [name, text] : forms) {
        Names& names = options[name] = optionsin(text);
        if (text.find("[IO]") != std::string::npos)
            names.merge(optionsin(io));
        if (name.starts_with("--"))
            names.erase(name);
    }
    return options;
}

TEST(Usage, NamesEverySubcommandWithExactlyItsOptions)
{
    std::map<std::string, Names> table;
    for (const cli::SubcommandOptions& row : cli::subcommandoptions())
        table[std::string(row.name)] = Names(row.options.begin(), row.options.end());
    table["--help"];
    table["--version"];
    EXPECT_EQ(usageforms(cli::usage), table);
}

} // namespace
