#!/usr/bin/env python3
"""Writes the benchmark inputs, the same bytes on every run.

  gen_files.py python FILE LINES    a Python module of exactly LINES lines
  gen_files.py words FILE COUNT     a completion word list, one word a line

The module is meant to look like real code to a lexer: classes, methods,
docstrings, comments, strings, numbers, nested blocks. A fixed starting state and a
private generator keep the output identical between runs and machines.
"""
import sys

# A small linear congruential generator of our own, so the output does not
# depend on the Python version's random module.
class Lcg:
    def __init__(self, start):
        self.state = start & 0xFFFFFFFF

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n

    def pick(self, seq):
        return seq[self.next(len(seq))]


NOUNS = ("record buffer cursor token reader writer layout column offset "
         "height width margin border header footer payload message request "
         "reply socket stream channel packet window dialog button label "
         "matrix vector sample signal filter kernel bucket ledger account "
         "invoice order basket item price amount total counter timer").split()
VERBS = ("load save parse render update merge split apply check build "
         "fetch store scan flush reset close open draw count collect").split()
REMARKS = (
    "keep the order stable: callers index into the result",
    "the empty case is handled by the loop below",
    "slow path, taken only when the cache is cold",
    "values are clamped so that widths never go negative",
    "see the class docstring for the invariants",
    "old files may lack this field; fall back to the default",
)


def name(rng, parts=2):
    return "_".join(rng.pick(NOUNS) for _ in range(parts))


def method(rng, indent):
    p = " " * indent
    verb, noun = rng.pick(VERBS), rng.pick(NOUNS)
    args = ", ".join(["self"] + [rng.pick(NOUNS) + str(i) for i in range(rng.next(3) + 1)])
    first = args.split(", ")[1]
    out = [f"{p}def {verb}_{noun}({args}):",
           f'{p}    """{verb.capitalize()} the {noun} from the {rng.pick(NOUNS)} data of this object."""',
           f"{p}    result = []  # filled below, in the order of the input"]
    for _ in range(rng.next(6) + 2):
        kind = rng.next(7)
        if kind == 0:
            out.append(f"{p}    # {rng.pick(REMARKS)}")
        elif kind == 1:
            out += [f"{p}    for index in range({rng.next(90) + 2}):",
                    f"{p}        if index % {rng.next(5) + 2} == 0:",
                    f"{p}            result.append(index * {first})",
                    f"{p}        else:",
                    f"{p}            result.append(str(index))"]
        elif kind == 2:
            out += [f"{p}    try:",
                    f"{p}        value = int({first}, {rng.pick((10, 16))})",
                    f"{p}    except (TypeError, ValueError) as error:",
                    f"{p}        print('bad {rng.pick(NOUNS)}:', error)"]
        elif kind == 3:
            out.append(f"{p}    {name(rng)} = [x * x for x in range({rng.next(50) + 3}) if x % 3]")
        elif kind == 4:
            out += [f"{p}    if {first} > {rng.next(1000)} and '{rng.pick(NOUNS)}' in result:",
                    f"{p}        raise ValueError(\"{first} out of range: %r\" % ({first},))"]
        elif kind == 5:
            out.append(f"{p}    table = {{'{rng.pick(NOUNS)}': {rng.next(9999)}, "
                       f"'{rng.pick(NOUNS)}': {rng.next(1000) / 7:.3f}, 'none': None}}")
        else:
            value = rng.pick(("True", "False", "None", "0", "b''", "[]"))
            out.append(f"{p}    self.{name(rng)} = {value}")
    out += [f"{p}    return result", ""]
    return out


def python_lines(count, start=7919):
    rng = Lcg(start)
    lines = ['"""Generated module for the editor benchmarks."""',
             "import os", "import sys", "from collections import OrderedDict", ""]
    serial = 0
    while len(lines) < count:
        serial += 1
        base = rng.pick(("object", "dict", "OrderedDict", "Exception"))
        lines += ["", f"class {rng.pick(NOUNS).capitalize()}{rng.pick(NOUNS).capitalize()}{serial}({base}):",
                  f'    """Holds the {rng.pick(NOUNS)} of one {rng.pick(NOUNS)}."""', ""]
        for _ in range(rng.next(5) + 2):
            lines += method(rng, 4)
    lines = lines[:count]
    # The file must end in a complete statement, whatever line the cut hit.
    lines[-1] = "pass" if count > 1 else lines[-1]
    return lines


def words(count, start=104729):
    rng = Lcg(start)
    out = []
    for i in range(count):
        w = rng.pick(NOUNS) + rng.pick(("", "_", "")) + rng.pick(VERBS)
        out.append(f"{w}{i}" if i % 3 else w)
    return out


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("python", "words"):
        sys.exit(__doc__)
    kind, path, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
    lines = python_lines(n) if kind == "python" else words(n)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
