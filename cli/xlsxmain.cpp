// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-xlsx: writes the record on standard input to an .xlsx workbook, all or
// nothing. The static tavelko-cli runs it for export --xlsx, since the .xlsx
// writer comes only as a shared library; what it prints on standard error and
// its exit status are tavelko-cli's own.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "commandline.h"
#include "errors.h"
#include "message.h"
#include "recordxlsx.h"
#include "texts.h"

namespace {

void printerror(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tavelko;
    if (argc != 2) {
        printerror("usage: tavelko-xlsx OUT < RECORD\n");
        return cli::exitusage;
    }
    try {
        std::string record;
        char buffer[1 << 16];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
            record.append(buffer, got);
        if (std::ferror(stdin)) {
            printerror("tavelko-xlsx: cannot read the record\n");
            return cli::exitfailure;
        }
        storage::exportxlsx(argv[1], record);
        return cli::exitbatch;
    } catch (const Failure& failure) {
        printerror(cli::messagelines(errorbox(failure.what()).text));
    } catch (const std::bad_alloc&) {
        printerror(cli::messagelines(errorbox(text::outofmemory).text));
    }
    return cli::exitfailure;
}
