# Bash completion of zolvane-cli. What the program takes is read from its own --help each
# time, so completion offers what the installed program takes, and a new command, sub-word
# or option needs no change here:
#   commands       the names in the "Commands:" section;
#   options        the --names of the option lines, the program's and each command's own
#                  (the lines under the command);
#   sub-words      a command's words as its summary shows them: "save FILE | load FILE |
#                  mark: ...", "download controller FILE1 FILE2, ...", "'set ENTRY=...'";
#                  a sub-word followed by FILE takes file names;
#   option values  by the value's name: FILE file names, PORT the serial ports that exist
#                  and "sim:", any other the choices the help lists ("Tessiva, Varnis or
#                  Pellora", or "(counters) ... (trace)").

# Where the ports are looked for (the tests point these elsewhere).
_zolvane_cli_dev=/dev
_zolvane_cli_sys=/sys

_zolvane_cli_help_lists() {
    # Fills the caller's commands, options (command name, or "-" for the program's own, to
    # its option names), value_kind (option name to FILE, PORT or CHOICE), choices (option
    # name to its choices), subwords (command to its sub-words) and file_subwords
    # ("command sub-word" entries that take file names); reads the help on standard input.
    local line section="" command="" last="" name
    local -A text=()
    commands=()
    while IFS= read -r line; do
        if [[ $line =~ ^[A-Z][^:]*:$ ]]; then
            section=${line%%[ :]*} command="" last=""
        elif [[ $section == Commands && $line =~ ^\ \ ([a-z][a-z0-9-]*)\ +(.*)$ ]]; then
            command=${BASH_REMATCH[1]} last=${BASH_REMATCH[1]}
            commands+=("$command")
            text[$command]=${BASH_REMATCH[2]}
        elif [[ $line =~ ^\ +(-[a-zA-Z],\ )?(--[a-z][a-z0-9-]*)(\ ([A-Z][A-Z_0-9]*))?(\ \ +(.*))?$ ]]; then
            name=${BASH_REMATCH[2]} last=${BASH_REMATCH[2]}
            [[ -n ${BASH_REMATCH[1]} ]] && options[${command:--}]+=" ${BASH_REMATCH[1]%, }"
            options[${command:--}]+=" $name"
            case ${BASH_REMATCH[4]} in
            "") ;;
            FILE | DIR) value_kind[$name]=FILE ;;
            PORT) value_kind[$name]=PORT ;;
            *) value_kind[$name]=CHOICE ;;
            esac
            text[$name]=${BASH_REMATCH[6]}
        elif [[ -n $last && $line =~ ^\ {4,}([^ -].*)$ ]]; then
            # The text of a command or an option goes on over the deeper indented lines.
            text[$last]+=" ${BASH_REMATCH[1]}"
        else
            last=""
        fi
    done
    for command in "${commands[@]}"; do
        _zolvane_cli_subwords_of "$command" "${text[$command]}"
    done
    for name in "${!value_kind[@]}"; do
        [[ ${value_kind[$name]} == CHOICE ]] && _zolvane_cli_choices_of "$name" "${text[$name]}"
    done
    return 0
}

_zolvane_cli_choices_of() {
    # The choices of option $1 as its help text $2 lists them: "Tessiva, Varnis or Pellora",
    # or words in parentheses, "... counters (counters) or ... (trace)".
    local name=$1 help=$2 found=()
    if [[ $help =~ ([A-Z][A-Za-z0-9]*)((,\ [A-Z][A-Za-z0-9]*)*)\ or\ ([A-Z][A-Za-z0-9]*) ]]; then
        local list="${BASH_REMATCH[1]}${BASH_REMATCH[2]} ${BASH_REMATCH[4]}"
        choices[$name]=${list//,/}
        return
    fi
    while [[ $help =~ \(([a-z][a-z0-9-]*)\) ]]; do
        found+=("${BASH_REMATCH[1]}")
        help=${help#*"${BASH_REMATCH[0]}"}
    done
    if [[ ${#found[@]} -ge 2 ]]; then choices[$name]="${found[*]}"; fi
    return 0
}

_zolvane_cli_subwords_of() {
    # The sub-words of command $1 as its summary $2 shows them.
    local command=$1 summary=$2 words=() rest
    [[ -z $command ]] && return
    # "save FILE | load FILE | mark: ..." at the start of the summary.
    if [[ $summary =~ ^([a-z][a-z0-9-]*( [A-Z][A-Z0-9]*)*( \|\ [a-z][a-z0-9-]*( [A-Z][A-Z0-9]*)*)+): ]]; then
        local alternative
        IFS='|' read -ra alternatives <<<"${BASH_REMATCH[1]}"
        for alternative in "${alternatives[@]}"; do
            read -ra parts <<<"$alternative"
            words+=("${parts[0]}")
            [[ ${parts[1]:-} == FILE* ]] && file_subwords+=("$command ${parts[0]}")
        done
    fi
    # "download controller FILE1 FILE2": the command's name, a word and what it takes.
    rest=$summary
    while [[ $rest =~ (^|[^a-z-])$command\ ([a-z][a-z0-9-]*)\ ([A-Z][A-Z0-9]*) ]]; do
        words+=("${BASH_REMATCH[2]}")
        [[ ${BASH_REMATCH[3]} == FILE* ]] && file_subwords+=("$command ${BASH_REMATCH[2]}")
        rest=${rest#*"${BASH_REMATCH[0]}"}
    done
    # "'set ENTRY=VALUE...'": a quoted use of the command.
    local quoted="(^|[ (])'([a-z][a-z0-9-]*) [A-Z]"
    rest=$summary
    while [[ $rest =~ $quoted ]]; do
        words+=("${BASH_REMATCH[2]}")
        rest=${rest#*"${BASH_REMATCH[0]}"}
    done
    if [[ ${#words[@]} -gt 0 ]]; then subwords[$command]="${words[*]}"; fi
    return 0
}

_zolvane_cli_ports() {
    # The serial ports that exist: the stable by-id names, then the device nodes; a ttyS
    # node counts only when a UART stands behind it (its type is not 0, "unknown").
    local port type
    for port in "$_zolvane_cli_dev"/serial/by-id/* "$_zolvane_cli_dev"/tty{S,USB,ACM,AMA}[0-9]*; do
        [[ -e $port ]] || continue
        if [[ $port == */ttyS[0-9]* ]]; then
            type=$(cat "$_zolvane_cli_sys/class/tty/${port##*/}/type" 2>/dev/null) || continue
            [[ $type == 0 ]] && continue
        fi
        echo "/dev/${port#"$_zolvane_cli_dev"/}"
    done
    echo sim:
}

_zolvane_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--port=VALUE": bash splits at "=".
    if [[ $cur == = || $prev == = ]] && ((COMP_CWORD > 1)); then
        [[ $cur == = ]] && cur="" prev=${COMP_WORDS[COMP_CWORD - 1]} || prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    local commands
    local -A options=() value_kind=() choices=() subwords=()
    local file_subwords=()
    _zolvane_cli_help_lists < <("${COMP_WORDS[0]}" --help 2>/dev/null)
    COMPREPLY=()

    # The value of an option.
    if [[ -n ${value_kind[$prev]:-} ]]; then
        case ${value_kind[$prev]} in
        FILE) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
        PORT) mapfile -t COMPREPLY < <(compgen -W "$(_zolvane_cli_ports)" -- "$cur") ;;
        CHOICE) mapfile -t COMPREPLY < <(compgen -W "${choices[$prev]:-}" -- "$cur") ;;
        esac
        [[ ${value_kind[$prev]} == FILE ]] && compopt -o filenames 2>/dev/null || true
        return 0
    fi

    # The command and its sub-word so far; after "--" no more options.
    local i word command="" subword="" options_end=false
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $options_end == false && $word == -- ]]; then
            options_end=true
        elif [[ $options_end == false && $word == -* ]]; then
            # Its value follows, after "=" when written "--option=value".
            if [[ -n ${value_kind[$word]:-} ]]; then
                ((i++))
                [[ ${COMP_WORDS[i]:-} == = ]] && ((i++))
            fi
        elif [[ -z $command ]]; then
            command=$word
        elif [[ -z $subword && " ${subwords[$command]:-} " == *" $word "* ]]; then
            subword=$word
        fi
    done

    if [[ $options_end == false && $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${options[-]:-} ${command:+${options[$command]:-}} --" -- "$cur")
        return 0
    fi
    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${commands[*]}" -- "$cur")
    elif [[ -z $subword && -n ${subwords[$command]:-} ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${subwords[$command]}" -- "$cur")
    elif [[ -n $subword && " ${file_subwords[*]/#/|} " == *"|$command $subword "* ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null || true
    fi
    return 0
}

complete -F _zolvane_cli zolvane-cli
