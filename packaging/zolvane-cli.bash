# Bash completion of zolvane-cli. The commands and options are read from the program's
# own --help each time, so completion offers what the installed program takes:
# commands and options by name, the values of an option whose help is a list of
# choices ("Tessiva, Varnis or Pellora"), files for --profile, and for --port the COM
# names, "sim:" and device paths.

_zolvane_cli_help_lists() {
    # Fills the caller's commands, options, value_options and choices (option name to
    # its list of choices); reads the help text on standard input.
    local line section=""
    commands=() options=() value_options=()
    while IFS= read -r line; do
        if [[ $line =~ ^[A-Za-z][^:]*:$ ]]; then
            section=$line
            continue
        fi
        if [[ $section == "Commands:" && $line =~ ^\ \ ([a-z][a-z0-9-]*)\  ]]; then
            commands+=("${BASH_REMATCH[1]}")
        fi
        if [[ $line =~ ^\ +--([a-z][a-z0-9-]*)(\ ([A-Z][A-Z_]*))?(\ +(.*))?$ ]]; then
            local name=${BASH_REMATCH[1]} value=${BASH_REMATCH[3]} text=${BASH_REMATCH[5]}
            options+=("--$name")
            if [[ -n $value ]]; then
                value_options+=("--$name")
                if [[ $text =~ ^([A-Z][A-Za-z0-9]*)((,\ [A-Z][A-Za-z0-9]*)*)\ or\ ([A-Z][A-Za-z0-9]*)$ ]]; then
                    local list="${BASH_REMATCH[1]}${BASH_REMATCH[2]} ${BASH_REMATCH[4]}"
                    choices["--$name"]=${list//,/}
                fi
            fi
        fi
    done
}

_zolvane_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands options value_options
    local -A choices=()
    _zolvane_cli_help_lists < <("${COMP_WORDS[0]}" --help 2>/dev/null)
    COMPREPLY=()

    local option
    for option in "${value_options[@]}"; do
        [[ $prev == "$option" ]] || continue
        case $option in
        --profile) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
        --port) mapfile -t COMPREPLY < <(compgen -W "COM1 COM2 COM3 COM4 sim:" -- "$cur"; compgen -f -- "$cur") ;;
        *) [[ -n ${choices[$option]:-} ]] && mapfile -t COMPREPLY < <(compgen -W "${choices[$option]}" -- "$cur") ;;
        esac
        return 0
    done

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
        return 0
    fi
    # A command, unless one was given already.
    local word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        [[ " ${commands[*]} " == *" $word "* ]] && return 0
    done
    mapfile -t COMPREPLY < <(compgen -W "${commands[*]}" -- "$cur")
}

complete -F _zolvane_cli zolvane-cli
