#!/usr/bin/env python3
"""The next drag of a player putting a puzzle together, from the game's log.

Reads the last "@pieces" block the game printed (KUSOCHKI_LOG_PLACES) and
prints "x0 y0 x1 y1": press at a point of a piece that no loose piece covers,
let go where it joins the part already put together; or "done" once every
piece is in one group. Pieces are put together around piece 0 (the top-left
corner), in reading order, the way a patient player builds a picture out from
one corner. Usage: robot_plan.py GAME_LOG SCREEN_W SCREEN_H
"""
import re
import sys

MARGIN = 50  # the board's edge inside the screen


def last_block(lines):
    start = None
    for i, line in enumerate(lines):
        if line.startswith("@pieces "):
            start = i
    if start is None:
        sys.exit("no @pieces block in the log")
    m = re.match(r"@pieces cols=(\d+) rows=(\d+)$", lines[start])
    cols, rows = int(m.group(1)), int(m.group(2))
    pieces = {}
    for line in lines[start + 1:start + 1 + cols * rows]:
        m = re.match(r"@piece index=(\d+) at=(-?\d+),(-?\d+) cell=(\d+),(\d+) turn=(\d+) group=(-?\d+)$", line)
        if not m:
            break
        k, x, y, cw, ch, turn, group = map(int, m.groups())
        pieces[k] = dict(x=x, y=y, cw=cw, ch=ch, turn=turn, group=group)
    if len(pieces) != cols * rows:
        sys.exit("the last @pieces block is incomplete")
    return cols, rows, pieces


def main():
    log, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = [l.rstrip("\n") for l in f]
    cols, rows, P = last_block(lines)
    cw, ch = P[0]["cw"], P[0]["ch"]
    n = cols * rows

    def loose_cover(k, x, y):
        # Another loose piece's cell over the point (groups settle at the bottom).
        for j, q in P.items():
            if j != k and q["group"] == 0 and abs(q["x"] - x) < cw * 0.55 and abs(q["y"] - y) < ch * 0.55:
                return True
        return False

    def on_board(x, y):
        return MARGIN + cw // 2 <= x <= W - MARGIN - cw // 2 and MARGIN + ch // 2 <= y <= H - MARGIN - ch // 2

    def free_spot(x0, y0):
        # The place on the board farthest from every piece, nearest first on ties.
        best = None
        for gy in range(MARGIN + ch, H - MARGIN - ch + 1, ch // 2):
            for gx in range(MARGIN + cw, W - MARGIN - cw + 1, cw // 2):
                room = min(max(abs(q["x"] - gx) / cw, abs(q["y"] - gy) / ch) for q in P.values())
                key = (room, -abs(gx - x0) - abs(gy - y0))
                if best is None or key > best[0]:
                    best = (key, gx, gy)
        return best[1], best[2]

    def grab_point(members):
        for k in members:
            for fx, fy in ((0, 0), (-0.25, 0), (0.25, 0), (0, -0.25), (0, 0.25)):
                x, y = P[k]["x"] + int(fx * cw), P[k]["y"] + int(fy * ch)
                if not loose_cover(k, x, y):
                    return x, y
        # Another piece lies (almost) on this one: whichever of the two is on
        # top goes to a free place first, and the next plan sees them apart.
        x, y = P[members[0]]["x"], P[members[0]]["y"]
        fx, fy = free_spot(x, y)
        print(x, y, fx, fy)
        sys.exit(0)

    def cell_of(k):
        return k % cols, k // cols

    g0 = P[0]["group"]
    if g0 != 0 and all(q["group"] == g0 for q in P.values()):
        print("done")
        return

    if g0 == 0:
        # The first join: a neighbour of piece 0 to it, or piece 0 to the
        # neighbour where there is no room beside piece 0.
        for nb, dc, dr in ((1, 1, 0), (cols, 0, 1)):
            tx, ty = P[0]["x"] + dc * cw, P[0]["y"] + dr * ch
            if on_board(tx, ty):
                x, y = grab_point([nb])
                print(x, y, tx + (x - P[nb]["x"]), ty + (y - P[nb]["y"]))
                return
            tx, ty = P[nb]["x"] - dc * cw, P[nb]["y"] - dr * ch
            if on_board(tx, ty):
                x, y = grab_point([0])
                print(x, y, tx + (x - P[0]["x"]), ty + (y - P[0]["y"]))
                return
        sys.exit("no room for a first join")

    members = [k for k in range(n) if P[k]["group"] == g0]
    # The whole picture must fit on the board from piece 0: else the part put
    # together is first carried to the middle of the screen.
    fits = all(on_board(P[0]["x"] + c * cw, P[0]["y"] + r * ch) for c in range(cols) for r in range(rows))
    if not fits:
        ax, ay = W // 2 - (cols - 1) * cw // 2, H // 2 - (rows - 1) * ch // 2
        x, y = grab_point(members)
        print(x, y, x + ax - P[0]["x"], y + ay - P[0]["y"])
        return

    for k in range(n):
        if P[k]["group"] == g0 and g0 != 0:
            continue
        c, r = cell_of(k)
        for nb, dc, dr in ((k - 1, 1, 0), (k - cols, 0, 1), (k + 1, -1, 0), (k + cols, 0, -1)):
            if nb < 0 or nb >= n or P[nb]["group"] != g0:
                continue
            nc, nr = cell_of(nb)
            if abs(nc - c) + abs(nr - r) != 1:
                continue
            tx, ty = P[nb]["x"] + dc * cw, P[nb]["y"] + dr * ch
            x, y = grab_point([k])
            print(x, y, tx + (x - P[k]["x"]), ty + (y - P[k]["y"]))
            return
    sys.exit("no piece beside the part put together")


main()
