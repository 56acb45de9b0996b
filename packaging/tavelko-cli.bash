# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for tavelko-cli                              -*- shell-script -*-
# Installed as share/bash-completion/completions/tavelko-cli; to try it from the
# source tree: source packaging/tavelko-cli.bash

# Record files (.rand, .txt) and folders to look into.
_tavelko_cli_records()
{
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$1") $(compgen -f -X '!*.rand' -- "$1") $(compgen -f -X '!*.txt' -- "$1"))
}

_tavelko_cli_files()
{
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$1"))
}

_tavelko_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local sub=${COMP_WORDS[1]} options repeatable=""
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "range enum dim read write config draw dedupe join stats breaklines
                                  replace filter sort freq export rounds verify --help --version" -- "$cur"))
        return
    fi

    local io="--in --out --mode"
    case $sub in
    range) options="--min --max --precision --count --no-repeat --seed" ;;
    enum) options="--set --count --no-repeat --seed" ;;
    dim)
        options="--range --enum --no-repeat --count --seed"
        repeatable="--range --enum --no-repeat"
        ;;
    read) options="--print-mode --encoding" ;;
    write) options="--mode --encoding" ;;
    config) options="--store" ;;
    draw) options="--saved --store --mode --config --seed" ;;
    dedupe | join) options=$io ;;
    stats) options="--in" ;;
    breaklines) options="--per $io" ;;
    replace) options="--kind --content --to --once --all $io" ;;
    filter) options="--cond --text --keep --remove $io" ;;
    sort) options="--by --asc --desc $io" ;;
    freq) options="--in --by --csv --fair --range --set" ;;
    export) options="--in --csv --xlsx" ;;
    rounds) options="--set --roster --range --rounds --per --seed --out --encoding --column --merge" ;;
    verify) options="" ;;
    *) return ;;
    esac

    # The word after read, write, verify and config comes before the options.
    if ((COMP_CWORD == 2)); then
        case $sub in
        read | write | verify)
            _tavelko_cli_records "$cur"
            return
            ;;
        config)
            COMPREPLY=($(compgen -W "list" -- "$cur"))
            return
            ;;
        esac
    fi

    # The value of the option before the cursor.
    case $prev in
    --mode)
        COMPREPLY=($(compgen -W "range enum dim" -- "$cur"))
        return
        ;;
    --encoding)
        if [[ $sub == read ]]; then
            COMPREPLY=($(compgen -W "auto gbk utf-8" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "gbk utf-8" -- "$cur"))
        fi
        return
        ;;
    --kind)
        COMPREPLY=($(compgen -W "one range set" -- "$cur"))
        return
        ;;
    --cond)
        COMPREPLY=($(compgen -W "between eq gt lt ge le in" -- "$cur"))
        return
        ;;
    --by)
        if [[ $sub == freq ]]; then
            COMPREPLY=($(compgen -W "value count" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "number chars" -- "$cur"))
        fi
        return
        ;;
    --in | --out)
        _tavelko_cli_records "$cur"
        return
        ;;
    --store | --roster)
        _tavelko_cli_files "$cur"
        return
        ;;
    --csv | --xlsx)
        # export: the file to write comes after its format.
        if [[ $sub == export ]]; then
            _tavelko_cli_files "$cur"
            return
        fi
        ;;
    --no-repeat)
        [[ $sub == dim ]] && return # the dimension's number
        ;;
    --min | --max | --precision | --count | --seed | --set | --range | --enum | --saved | --config | \
        --per | --content | --to | --text | --rounds | --column)
        return # a value of the user's own
        ;;
    esac

    # Each option once, but for those that add a dimension or mark one.
    local word offered=()
    for word in $options --help; do
        local used=""
        local i
        for ((i = 2; i < COMP_CWORD; i++)); do
            [[ ${COMP_WORDS[i]} == "$word" ]] && used=1
        done
        [[ -n $used && " $repeatable " != *" $word "* ]] && continue
        offered+=("$word")
    done
    COMPREPLY=($(compgen -W "${offered[*]}" -- "$cur"))
}

complete -F _tavelko_cli tavelko-cli
