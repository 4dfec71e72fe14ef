"""Writing or checking what a content generator makes, the same way for every generator:

    files = {"templates/x.json": text, ...}          # paths under the content folder
    code = write_or_check(files, content, check, "gen_x", "the x tables", "tools/content/gen_x.py")

With check, nothing changes: each file whose text differs (or is missing) is named on stderr and the
result is 1; otherwise 0. Without, every file is written (folders made) and the result is 0, or 2
when a file cannot be written.
"""
import argparse
import os
import sys


class Ids:
    """Object ids, counted per file from 1."""

    def __init__(self):
        self.next = 1

    def new(self):
        self.next += 1
        return self.next - 1


def parse_args(description, argv, default_content):
    """The command line every generator takes: the content folder and --check."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--content", default=default_content,
                        help="content folder to read and write (default: content/)")
    parser.add_argument("--check", action="store_true", help="compare with the written files, change nothing")
    return parser.parse_args(argv)


def stale_files(files, content):
    """The paths under `content` whose text is not what the tool makes (missing ones too)."""
    stale = []
    for relative, text in files.items():
        path = os.path.join(content, relative)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                if f.read() == text:
                    continue
        except (OSError, UnicodeDecodeError):
            pass
        stale.append(path)
    return stale


def write_or_check(files, content, check, tool, source, command):
    if check:
        stale = stale_files(files, content)
        for path in stale:
            print("%s: %s is not what %s make; run python3 %s" % (tool, path, source, command), file=sys.stderr)
        return 1 if stale else 0
    try:
        for relative, text in files.items():
            path = os.path.join(content, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    except OSError as e:
        print("%s: %s" % (tool, e), file=sys.stderr)
        return 2
    return 0
