"""Writing or checking what a content generator makes, the same way for every generator:

    files = {"templates/x.json": text, ...}          # paths under the content folder
    code = write_or_check(files, content, check, "gen_x", "the x tables", "tools/content/gen_x.py")

With check, nothing changes: each file whose text differs (or is missing) is named on stderr and the
result is 1; otherwise 0. Without, every file is written (folders made) and the result is 0, or 2
when a file cannot be written.
"""
import os
import sys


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
