#!/usr/bin/env python3
"""A driver talking to `laborion --headless --script -` through a pipe, one command at a time:
it sends `text`, waits for the 25 rows of the report, and only then sends the next command.
A runner that reads its whole input before running anything never answers.

Usage: conversation.py LABORION
"""
import select
import subprocess
import sys

ANSWER_SECONDS = 10


def main():
    program = subprocess.Popen([sys.argv[1], "--headless", "--script", "-"],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    pending = b""

    def send(line):
        program.stdin.write(line.encode() + b"\n")
        program.stdin.flush()

    def report():
        """The 25 rows of one `text` report, as {row: text}."""
        nonlocal pending
        while pending.count(b"\n") < 25:
            ready, _, _ = select.select([program.stdout], [], [], ANSWER_SECONDS)
            if not ready:
                program.kill()
                rows = pending.count(b"\n")
                sys.exit(f"no answer within {ANSWER_SECONDS} s ({rows} rows of 25)")
            chunk = program.stdout.read1(65536)
            if not chunk:
                sys.exit(f"the program ended (status {program.wait()}) in the middle of a report")
            pending += chunk
        lines = pending.split(b"\n")
        pending = b"\n".join(lines[25:])
        rows = {}
        for line in lines[:25]:
            number, _, text = line.decode().partition("\t")
            rows[int(number)] = text
        return rows

    def check(rows, row, column, expected):
        shown = rows[row][column - 1:column - 1 + len(expected)]
        if shown != expected:
            sys.exit(f"row {row} column {column}: '{shown}', not '{expected}'")

    send("text")  # the menu: only the title's two marks on the text plane
    rows = report()
    check(rows, 23, 2, "██")
    if any(rows[row].strip() for row in range(1, 23)):
        sys.exit("the menu's text plane shows more than the title's marks")
    send("click 90 230")  # concentrated hydrochloric acid
    send("type 10\\n")
    send("text")
    rows = report()
    check(rows, 10, 49, " 10 ")
    if rows[15].strip():
        sys.exit("the volume was echoed before it was typed")
    send("type 100\\n")
    send("text")
    rows = report()
    check(rows, 15, 49, " 100 ")
    check(rows, 19, 20, "23.90")
    program.stdin.close()  # the script ends: so does the program
    status = program.wait(ANSWER_SECONDS)
    if status != 0:
        sys.exit(f"status {status} at the end of the script")
    print("each report came before the next command was sent")


main()
