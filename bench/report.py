#!/usr/bin/python3
"""Prints the table of a benchmark run from its raw rows.

  report.py RAW.tsv LABEL_A [LABEL_B]

RAW.tsv holds one row per measured run: label, case, run number, status,
ms, idle_ms, hwm_kb (warm-up runs are not in it). Medians are taken over the
successful runs; with two labels the last row gives A/B ratios of the
medians and the range of the per-pair ratios (run i of A against run i of B,
which ran next to each other).
"""
import statistics
import sys

CASES = [("startup", "start-up"), ("open", "open 50,000 lines"), ("open500", "open 500,000 lines")]


def load(path):
    rows = []
    with open(path) as f:
        for line in f:
            label, case, idx, status, ms, idle, hwm = line.rstrip("\n").split("\t")
            rows.append(dict(label=label, case=case, idx=int(idx), status=status,
                             ms=float(ms) if ms else None, idle=float(idle) if idle else None,
                             hwm=int(hwm) if hwm else None))
    return rows


def med(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(v, unit="ms"):
    if v is None:
        return "-"
    return f"{v:.0f} ms" if unit == "ms" else f"{v / 1024:.1f} MB"


def main():
    rows = load(sys.argv[1])
    labels = sys.argv[2:]
    cases = [(c, title) for c, title in CASES if any(r["case"] == c for r in rows)]
    metrics = []
    for c, title in cases:
        if c == "startup":
            metrics += [(c, "ms", "start-up"), (c, "hwm", "RSS start-up")]
        else:
            metrics += [(c, "ms", f"{title}: visible"), (c, "idle", f"{title}: idle"),
                        (c, "hwm", f"RSS {title.split(' ', 1)[1]}")]

    table = {}
    notes = []
    for label in labels:
        for c, key, _ in metrics:
            mine = [r for r in rows if r["label"] == label and r["case"] == c]
            ok = [r for r in mine if r["status"] == "ok"]
            table[label, c, key] = med(r[key] for r in ok)
            if len(ok) < len(mine) and key == "ms":
                bad = sorted({r["status"] for r in mine if r["status"] != "ok"})
                notes.append(f"{label} {c}: {len(ok)}/{len(mine)} runs ok ({', '.join(bad)})")

    heads = ["editor"] + [m[2] for m in metrics]
    out = [heads]
    for label in labels:
        out.append([label] + [fmt(table[label, c, k], "mb" if k == "hwm" else "ms") for c, k, _ in metrics])
    if len(labels) == 2:
        a, b = labels
        ratio = [f"{a}/{b}"]
        spread = ["(pairs)"]
        for c, k, _ in metrics:
            va, vb = table[a, c, k], table[b, c, k]
            ratio.append(f"{va / vb:.2f}" if va is not None and vb else "-")
            pa = {r["idx"]: r[k] for r in rows if r["label"] == a and r["case"] == c and r["status"] == "ok"}
            pb = {r["idx"]: r[k] for r in rows if r["label"] == b and r["case"] == c and r["status"] == "ok"}
            per = sorted(pa[i] / pb[i] for i in pa if i in pb and pa[i] is not None and pb[i])
            spread.append(f"{per[0]:.2f}..{per[-1]:.2f}" if per else "-")
        out += [ratio, spread]

    widths = [max(len(row[i]) for row in out) for i in range(len(heads))]
    line = lambda row: "| " + " | ".join(cell.ljust(w) for cell, w in zip(row, widths)) + " |"
    print(line(out[0]))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in out[1:]:
        print(line(row))
    for n in notes:
        print("# " + n)
    if len(labels) == 2:
        a, b = labels
        targets = [("startup", "ms", 0.5, "start-up"), ("open", "idle", 0.5, "open until idle"),
                   ("startup", "hwm", 1.0, "RSS start-up"), ("open", "hwm", 1.0, "RSS open")]
        verdicts = []
        for c, k, limit, name in targets:
            va, vb = table.get((a, c, k)), table.get((b, c, k))
            if va is None or not vb:
                continue
            r = va / vb
            verdicts.append(f"{name} {r:.2f} (<= {limit}: {'met' if r <= limit else 'NOT met'})")
        if verdicts:
            print("# targets " + a + "/" + b + ": " + "; ".join(verdicts))
    for label in labels:
        start, shown = table.get((label, "startup", "ms")), table.get((label, "open", "idle"))
        if start and shown:
            print(f"# {label}: open 50,000 lines until idle / bare start-up = {shown / start:.2f} (target <= 2)")


if __name__ == "__main__":
    main()
