#!/usr/bin/env python3
"""Plays a Talvo game through `talvo --json` from a list of commands.

    play_commands.py [--talvo PATH] [--transcript FILE] GAME COMMANDS

COMMANDS is a text file with one answer per line, taken in order by every
input the game waits for: commands at the prompt, answers to its questions,
and an empty line for each "Hit RETURN" pause (answered with the Enter key).
When the list runs out, standard input is closed and the game ends as at
the end of any input. Prints the final score; --transcript writes the text
the game showed, as a player would have read it.

Uses only the standard library: json and subprocess.
"""
import argparse
import json
import subprocess
import sys


PROTOCOL_MAJOR = "1"  # the protocol's major version this client knows


class ClientError(Exception):
    """A fault that ends the client with one line."""


def play(talvo, game, answers, extra_args=()):
    """Plays the game; returns (end object, text shown, error objects)."""
    try:
        process = subprocess.Popen(
            [talvo, "--json", "--no-wait", "--seed", "1", *extra_args, game],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")
    except OSError as error:
        raise ClientError(f"cannot run {talvo}: {error.strerror}") from error
    pending = list(answers)
    shown = []
    errors = []
    end = None
    gen = 0  # each answer's number, which the next input object carries back

    def send(message):
        nonlocal gen
        gen += 1
        message["gen"] = gen
        try:
            process.stdin.write(json.dumps(message) + "\n")
            process.stdin.flush()
        except BrokenPipeError:
            pass  # talvo has ended: its end object says how

    for line in process.stdout:
        event = json.loads(line)
        kind = event["type"]
        if kind == "hello":
            major = str(event.get("protocol", "")).split(".")[0]
            if major != PROTOCOL_MAJOR:
                process.kill()
                process.wait()
                raise ClientError(f"talvo speaks protocol {event.get('protocol')}; "
                                  f"this client knows {PROTOCOL_MAJOR}.x")
        elif kind == "text":
            shown.append(event["text"])
        elif kind == "clear":
            # A cleared window starts the text on a line of its own.
            if shown and not shown[-1].endswith("\n"):
                shown.append("\n")
        elif kind == "error":
            errors.append(event)
        elif kind == "end":
            end = event
        elif kind == "input":
            if not pending:
                process.stdin.close()  # no more answers: the game ends
                continue
            answer = pending.pop(0)
            if event["kind"] == "key":
                send({"type": "key", "key": "Enter"})
            else:
                send({"type": "line", "text": answer})
    process.wait()
    return end, "".join(shown), errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--talvo", default="talvo", help="the talvo program")
    parser.add_argument("--transcript", help="write the text shown to this file")
    parser.add_argument("game", help="the game: its path without an extension")
    parser.add_argument("commands", help="a file with one answer per line")
    args = parser.parse_args()

    try:
        with open(args.commands, encoding="utf-8") as commands:
            answers = commands.read().splitlines()
    except OSError as error:
        print(f"{parser.prog}: cannot read {args.commands}: {error.strerror}", file=sys.stderr)
        return 1
    try:
        end, text, errors = play(args.talvo, args.game, answers)
    except ClientError as error:
        print(f"{parser.prog}: {error}", file=sys.stderr)
        return 1
    if args.transcript:
        with open(args.transcript, "w", encoding="utf-8") as out:
            out.write(text)
    for error in errors:
        print("talvo: " + error["message"], file=sys.stderr)
    if end is None or "score" not in end:
        print("the game did not start", file=sys.stderr)
        return 1
    print(f"score {end['score']} of {end['possible_score']} in {end['turns']} turns ({end['outcome']})")
    return end["exit_status"]


if __name__ == "__main__":
    sys.exit(main())
