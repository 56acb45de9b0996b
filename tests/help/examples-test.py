#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every worked example of the help pages through tavelko-cli and compares
# the record after the operation, and the message where the page quotes one,
# byte for byte. An example is a block
#   <div class="example" data-args="filter --cond gt --text 4 --keep"> ...
#     <pre class="before">…</pre> … <pre class="after">…</pre>
#     [<pre class="message">…</pre>]
#   </div>
# where a line break inside a before or after block is the record's CR LF. An
# operation that prints a report instead of a record (统计) has an output block,
# <pre class="output">, whose line breaks are the LF the tool prints.
#   examples-test.py TAVELKO-CLI HELP-FOLDER
import html
import pathlib
import re
import shlex
import subprocess
import sys

EXAMPLE = re.compile(r'<div class="example" data-args="([^"]*)">(.*?)</div>', re.S)
BLOCK = re.compile(r'<pre class="(before|after|output|message)">(.*?)</pre>', re.S)


def blocktext(kind, block):
    text = html.unescape(block)
    return (text if kind in ("output", "message") else text.replace("\n", "\r\n")).encode("utf-8")


def main():
    cli, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    failures, count = [], 0
    for page in sorted(folder.glob("*.html")):
        for args, body in EXAMPLE.findall(page.read_text(encoding="utf-8")):
            count += 1
            arguments = shlex.split(html.unescape(args))
            blocks = {kind: blocktext(kind, text) for kind, text in BLOCK.findall(body)}
            if "output" in blocks:
                blocks["after"] = blocks.pop("output")
            name = f"{page.name}: tavelko-cli {' '.join(arguments)}"
            if "before" not in blocks or "after" not in blocks:
                failures.append(f"{name}: no before or after block")
                continue
            run = subprocess.run([cli] + arguments, input=blocks["before"], capture_output=True)
            if run.returncode != 0:
                failures.append(f"{name}: exit status {run.returncode}: {run.stderr.decode('utf-8', 'replace')}")
                continue
            if run.stdout != blocks["after"]:
                failures.append(f"{name}:\n  page:    {blocks['after']!r}\n  program: {run.stdout!r}")
            if "message" in blocks and run.stderr.rstrip(b"\r\n") != blocks["message"].rstrip(b"\r\n"):
                failures.append(f"{name}: message\n  page:    {blocks['message']!r}\n  program: {run.stderr!r}")
    for failure in failures:
        print(failure)
    print(f"{count} examples, {len(failures)} differ")
    # No examples at all means the markup changed under this test.
    return 1 if failures or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
