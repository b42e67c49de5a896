#!/usr/bin/env python3
"""Draws the pictures of the main frame's six toolbars (designer/res/toolbar/).

One bitmap per toolbar, named after its resource id: the pictures of its
buttons side by side in the toolbar's order (separators take none), 16 pixels
wide each and 15 high (16 for toolbar 147). Silver (192,192,192) is the
colour the toolbar treats as transparent, so no picture uses it. Every
picture is drawn here from lines, boxes and a small pixel alphabet; the
script refuses to write when two pictures come out the same.
Run it again after changing a picture: python3 designer/tools/make_toolbar_bitmaps.py
"""
import os
import struct
import sys

SILVER = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (224, 224, 224)
BLUE = (0, 0, 170)
SKY = (0, 120, 215)
ICE = (150, 200, 255)
RED = (210, 0, 0)
GREEN = (0, 140, 0)
DGREEN = (0, 100, 50)
YELLOW = (255, 220, 0)
CREAM = (255, 250, 190)
ORANGE = (240, 130, 0)
BROWN = (140, 90, 30)
PURPLE = (130, 40, 160)
TEAL = (0, 128, 128)

# The toolbars' buttons in their order (0 is a separator), as the frame
# builds them.
BARS = {
    128: [57600, 57601, 57603, 0, 32992, 32938, 0, 57635, 57634, 57637, 0, 57609, 32957, 0, 57607, 0, 33041, 57664],
    147: [32835, 32836, 0, 32806, 32807, 0, 32808, 32809, 32810, 32811, 0, 32812, 32813, 32814, 0, 32850, 32851,
          32852, 0, 32927, 0, 32935, 32937],
    151: [32853, 32816, 32844, 32847, 32817, 0, 32855, 32857, 32983, 32984, 0, 32840, 32819, 32841, 32839, 32950, 0,
          33013, 33017, 0, 32823, 32842, 32825, 32826, 0, 33034, 33036, 33038, 33039, 0, 32909, 32908, 32827, 33040,
          32884, 32885, 32886, 0, 32837, 32843, 0, 32846, 32849, 0, 32830, 32832],
    172: [32867, 32868, 0, 32869, 32870, 32871, 32872, 0, 32873, 32874, 33022, 0, 32882, 0, 32991, 0, 32959, 32960, 0,
          32976],
    184: [32875, 32876, 32877, 0, 32878, 32879, 32880, 0, 33010],
    187: [32776, 0, 32802, 32916, 0, 33005, 33002, 33003, 33004, 0, 32778, 32779, 32914, 0, 32777],
}


# ---- drawing kit -----------------------------------------------------------

class Pic:
    def __init__(self):
        self.p = [[SILVER] * 16 for _ in range(16)]

    def dot(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.p[y][x] = c

    def line(self, x1, y1, x2, y2, c):
        steps = max(abs(x2 - x1), abs(y2 - y1))
        for i in range(steps + 1):
            x = x1 + round((x2 - x1) * i / steps) if steps else x1
            y = y1 + round((y2 - y1) * i / steps) if steps else y1
            self.dot(x, y, c)

    def hline(self, x1, x2, y, c):
        self.line(x1, y, x2, y, c)

    def vline(self, x, y1, y2, c):
        self.line(x, y1, x, y2, c)

    def box(self, x1, y1, x2, y2, c):
        self.hline(x1, x2, y1, c)
        self.hline(x1, x2, y2, c)
        self.vline(x1, y1, y2, c)
        self.vline(x2, y1, y2, c)

    def fill(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            self.hline(x1, x2, y, c)

    def dotted_h(self, x1, x2, y, c=GREY):
        for x in range(x1, x2 + 1):
            if (x - x1) % 2 == 0:
                self.dot(x, y, c)

    def dotted_v(self, x, y1, y2, c=GREY):
        for y in range(y1, y2 + 1):
            if (y - y1) % 2 == 0:
                self.dot(x, y, c)

    def shape(self, x, y, rows, c):
        """Marks '#' of rows (strings) from (x, y)."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == '#':
                    self.dot(x + dx, y + dy, c)

    def text(self, x, y, chars, c, gap=1):
        for ch in chars:
            rows = FONT[ch]
            self.shape(x, y, rows, c)
            x += len(rows[0]) + gap


# A small alphabet, 3 or 4 pixels wide and 5 high.
FONT = {
    '0': ['###', '#.#', '#.#', '#.#', '###'],
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'],
    '3': ['###', '..#', '.##', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'],
    '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'],
    '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'],
    '9': ['###', '#.#', '###', '..#', '###'],
    '.': ['.', '.', '.', '.', '#'],
    ',': ['.', '.', '.', '#', '#'],
    '+': ['...', '.#.', '###', '.#.', '...'],
    '-': ['...', '...', '###', '...', '...'],
    'A': ['.#.', '#.#', '###', '#.#', '#.#'],
    'B': ['##.', '#.#', '##.', '#.#', '##.'],
    'C': ['###', '#..', '#..', '#..', '###'],
    'E': ['###', '#..', '##.', '#..', '###'],
    'F': ['###', '#..', '##.', '#..', '#..'],
    'L': ['#..', '#..', '#..', '#..', '###'],
    'M': ['#...#', '##.##', '#.#.#', '#...#', '#...#'],
    'T': ['###', '.#.', '.#.', '.#.', '.#.'],
    'X': ['#.#', '#.#', '.#.', '#.#', '#.#'],
    'Z': ['###', '..#', '.#.', '#..', '###'],
    'a': ['...', '##.', '.##', '#.#', '###'],
    'b': ['#..', '#..', '###', '#.#', '###'],
    'c': ['...', '...', '###', '#..', '###'],
    'f': ['.##', '#..', '###', '#..', '#..'],
    'x': ['...', '#.#', '.#.', '#.#', '#.#'],
    '<': ['..#', '.#.', '#..', '.#.', '..#'],
    '>': ['#..', '.#.', '..#', '.#.', '#..'],
    '/': ['..#', '..#', '.#.', '#..', '#..'],
    '#': ['#.#', '###', '#.#', '###', '#.#'],
}


def page(q, x1, y1, x2, y2, fold=3):
    """A white sheet with its top right corner folded."""
    q.fill(x1, y1, x2, y2, WHITE)
    q.hline(x1, x2 - fold, y1, BLACK)
    q.vline(x1, y1, y2, BLACK)
    q.hline(x1, x2, y2, BLACK)
    q.vline(x2, y1 + fold, y2, BLACK)
    q.line(x2 - fold, y1, x2, y1 + fold, BLACK)
    for i in range(fold):
        for j in range(i + 1, fold + 1):
            q.dot(x2 - fold + j, y1 + i, SILVER)
    q.vline(x2 - fold, y1, y1 + fold, BLACK)
    q.hline(x2 - fold, x2, y1 + fold, BLACK)


def sheet(q, x1, y1, x2, y2, line=GREY, head=None, cols=3, rows=3):
    """A table: white cells in a frame, inner lines, an optional coloured head row."""
    q.fill(x1, y1, x2, y2, WHITE)
    h = (y2 - y1) / rows
    w = (x2 - x1) / cols
    if head is not None:
        q.fill(x1, y1, x2, y1 + round(h), head)
    for i in range(1, rows):
        q.hline(x1, x2, y1 + round(i * h), line)
    for i in range(1, cols):
        q.vline(x1 + round(i * w), y1, y2, line)
    q.box(x1, y1, x2, y2, BLACK)


def arrow_right(q, x1, x2, y, c, head=3):
    q.hline(x1, x2, y, c)
    for i in range(1, head + 1):
        q.dot(x2 - i, y - i, c)
        q.dot(x2 - i, y + i, c)


def arrow_left(q, x1, x2, y, c, head=3):
    q.hline(x1, x2, y, c)
    for i in range(1, head + 1):
        q.dot(x1 + i, y - i, c)
        q.dot(x1 + i, y + i, c)


def arrow_up(q, x, y1, y2, c, head=3):
    q.vline(x, y1, y2, c)
    for i in range(1, head + 1):
        q.dot(x - i, y1 + i, c)
        q.dot(x + i, y1 + i, c)


def arrow_down(q, x, y1, y2, c, head=3):
    q.vline(x, y1, y2, c)
    for i in range(1, head + 1):
        q.dot(x - i, y2 - i, c)
        q.dot(x + i, y2 - i, c)


def solid_triangle(q, x, y, direction, c, size=3):
    """A filled triangle whose tip is at (x, y)."""
    for i in range(size + 1):
        for j in range(-i, i + 1):
            if direction == 'up':
                q.dot(x + j, y + i, c)
            elif direction == 'down':
                q.dot(x + j, y - i, c)
            elif direction == 'left':
                q.dot(x + i, y + j, c)
            else:
                q.dot(x - i, y + j, c)


def plus(q, x, y, c, r=2):
    q.hline(x - r, x + r, y, c)
    q.vline(x, y - r, y + r, c)


def cross(q, x, y, c, r=2):
    q.line(x - r, y - r, x + r, y + r, c)
    q.line(x - r, y + r, x + r, y - r, c)


def badge_plus(q, x, y):
    q.fill(x - 3, y - 1, x + 3, y, GREEN)
    q.fill(x - 1, y - 3, x, y + 2, GREEN)


def badge_cross(q, x, y):
    q.line(x - 2, y - 2, x + 2, y + 2, RED)
    q.line(x - 2, y + 2, x + 2, y - 2, RED)
    q.line(x - 1, y - 2, x + 3, y + 2, RED)
    q.line(x - 1, y + 2, x + 3, y - 2, RED)


# A cell for the border buttons: a dotted square whose solid lines are given.
CL, CT, CR, CB = 2, 1, 13, 12
CMX, CMY = 7, 6


def border_cell(q, edges=(), inner=False, inner_solid=False, outer_solid=False):
    q.fill(CL, CT, CR, CB, WHITE)
    q.dotted_h(CL, CR, CT)
    q.dotted_h(CL, CR, CB)
    q.dotted_v(CL, CT, CB)
    q.dotted_v(CR, CT, CB)
    if inner:
        q.dotted_h(CL, CR, CMY)
        q.dotted_v(CMX, CT, CB)
    if inner_solid:
        q.hline(CL, CR, CMY, BLACK)
        q.vline(CMX, CT, CB, BLACK)
    if outer_solid:
        q.box(CL, CT, CR, CB, BLACK)
    for e in edges:
        if e == 'left':
            q.vline(CL, CT, CB, BLACK)
            q.vline(CL + 1, CT, CB, BLACK)
        elif e == 'right':
            q.vline(CR, CT, CB, BLACK)
            q.vline(CR - 1, CT, CB, BLACK)
        elif e == 'top':
            q.hline(CL, CR, CT, BLACK)
            q.hline(CL, CR, CT + 1, BLACK)
        elif e == 'bottom':
            q.hline(CL, CR, CB, BLACK)
            q.hline(CL, CR, CB - 1, BLACK)


def text_lines(q, spans, c=BLACK, top=3, step=3):
    for i, (x1, x2) in enumerate(spans):
        q.hline(x1, x2, top + i * step, c)


# ---- the pictures ----------------------------------------------------------

def p_new(q):
    page(q, 3, 1, 12, 14)


def p_open(q):
    q.fill(1, 4, 6, 5, YELLOW)
    q.box(1, 3, 6, 5, BROWN)
    q.fill(2, 6, 13, 13, YELLOW)
    q.box(1, 5, 13, 13, BROWN)
    q.line(4, 8, 15, 8, BROWN)
    q.line(4, 8, 1, 13, BROWN)
    q.line(15, 8, 13, 13, BROWN)
    q.fill(5, 9, 13, 12, ORANGE)
    arrow_up(q, 11, 1, 5, BLUE, head=2)


def p_save(q):
    q.fill(2, 1, 13, 14, BLUE)
    q.fill(4, 1, 11, 6, WHITE)
    q.hline(5, 10, 3, GREY)
    q.hline(5, 10, 5, GREY)
    q.fill(5, 9, 10, 14, LIGHT)
    q.fill(6, 10, 7, 13, BLUE)
    q.box(2, 1, 13, 14, BLACK)


def excel_sheet(q):
    sheet(q, 5, 3, 15, 13, line=DGREEN, head=GREEN, cols=3, rows=4)


def p_import_xls(q):
    excel_sheet(q)
    arrow_right(q, 0, 8, 8, RED)
    q.hline(0, 7, 7, RED)
    q.hline(0, 7, 9, RED)


def p_export_xls(q):
    sheet(q, 0, 3, 10, 13, line=DGREEN, head=GREEN, cols=3, rows=4)
    arrow_right(q, 7, 15, 8, RED)
    q.hline(7, 14, 7, RED)
    q.hline(7, 14, 9, RED)


def p_cut(q):
    q.line(5, 0, 9, 8, GREY)
    q.line(10, 0, 6, 8, GREY)
    q.line(6, 0, 9, 7, BLACK)
    q.line(9, 0, 6, 7, BLACK)
    for cx in (4, 11):
        q.box(cx - 2, 9, cx + 2, 13, BLUE)
        q.box(cx - 1, 10, cx + 1, 12, BLUE)
    q.line(6, 8, 5, 9, BLUE)
    q.line(9, 8, 10, 9, BLUE)


def p_copy(q):
    page(q, 1, 1, 8, 10, fold=2)
    text_lines(q, [(3, 5), (3, 6)], GREY, top=5)
    page(q, 6, 4, 14, 14, fold=2)
    text_lines(q, [(8, 12), (8, 12), (8, 11)], BLUE, top=8)


def p_paste(q):
    q.fill(2, 2, 11, 14, BROWN)
    q.box(2, 2, 11, 14, BLACK)
    q.fill(5, 1, 8, 3, GREY)
    q.box(4, 1, 9, 3, BLACK)
    page(q, 7, 6, 15, 14, fold=2)
    text_lines(q, [(9, 13), (9, 13)], BLUE, top=9)


def magnifier(q, x, y, c=BLACK):
    q.box(x - 2, y - 2, x + 2, y + 2, c)
    q.fill(x - 1, y - 1, x + 1, y + 1, ICE)
    q.line(x + 2, y + 2, x + 5, y + 5, c)
    q.line(x + 3, y + 2, x + 5, y + 4, c)


def p_print_preview(q):
    page(q, 1, 0, 10, 13)
    text_lines(q, [(3, 7), (3, 8), (3, 6)], GREY, top=4)
    magnifier(q, 9, 9)


def p_popup_preview(q):
    q.fill(0, 1, 12, 12, WHITE)
    q.fill(0, 1, 12, 3, BLUE)
    q.box(0, 1, 12, 12, BLACK)
    q.dot(11, 2, WHITE)
    magnifier(q, 9, 9, RED)


def p_print(q):
    page(q, 4, 0, 11, 5, fold=1)
    q.fill(1, 6, 14, 11, LIGHT)
    q.box(1, 6, 14, 11, BLACK)
    q.dot(12, 8, GREEN)
    q.fill(4, 10, 11, 14, WHITE)
    q.box(4, 10, 11, 14, BLACK)
    q.hline(6, 9, 12, GREY)


def p_skin(q):
    # A painter's palette with dabs of colour.
    q.fill(1, 3, 13, 12, CREAM)
    q.box(1, 3, 13, 12, BROWN)
    q.dot(1, 3, SILVER)
    q.dot(13, 12, SILVER)
    q.fill(3, 5, 4, 6, RED)
    q.fill(7, 5, 8, 6, BLUE)
    q.fill(10, 6, 11, 7, GREEN)
    q.fill(3, 9, 4, 10, YELLOW)
    q.fill(8, 9, 10, 12, SILVER)
    q.line(14, 0, 9, 9, BLACK)
    q.line(15, 1, 10, 10, BROWN)


def p_about(q):
    q.fill(3, 1, 12, 10, WHITE)
    q.box(3, 1, 12, 10, BLUE)
    q.line(5, 10, 3, 13, BLUE)
    q.line(6, 10, 4, 13, BLUE)
    q.shape(5, 2, ['.####.', '##..##', '...##.', '..##..', '......', '..##..', '..##..'], BLUE)


def p_font_name(q):
    q.shape(2, 2, ['...##...', '...##...', '..#.##..', '..#.##..', '.#...##.', '.######.', '#.....##',
                   '#.....##', '##...####'], BLUE)
    q.hline(1, 14, 13, BLACK)


def p_font_size(q):
    q.shape(0, 4, ['..#..', '..#..', '.#.#.', '.###.', '#...#', '#...#', '#...#'], BLACK)
    q.shape(7, 1, ['...##...', '...##...', '..#.##..', '..#.##..', '.#...##.', '.######.', '#.....##',
                   '#.....##', '##...###'], BLACK)
    q.hline(0, 15, 12, GREY)


def p_font_colour(q):
    q.shape(3, 0, ['...##...', '...##...', '..#.##..', '..#.##..', '.#...##.', '.######.', '#.....##',
                   '#.....##', '##...###'], BLACK)
    q.fill(1, 11, 14, 14, RED)


def p_cell_back(q):
    # A paint bucket pouring, a colour bar beneath.
    q.line(2, 6, 6, 2, BLACK)
    q.line(6, 2, 11, 7, BLACK)
    q.line(11, 7, 7, 11, BLACK)
    q.line(7, 11, 2, 6, BLACK)
    q.fill(5, 5, 8, 8, WHITE)
    q.line(3, 6, 6, 3, GREY)
    q.vline(12, 7, 10, SKY)
    q.vline(13, 8, 10, SKY)
    q.fill(1, 12, 14, 14, YELLOW)
    q.box(1, 12, 14, 14, BROWN)


def p_bold(q):
    q.shape(3, 2, ['#######.', '.##..###', '.##...##', '.##..###', '.######.', '.##..###', '.##...##',
                   '.##..###', '#######.'], BLACK)


def p_italic(q):
    q.shape(3, 2, ['...#####', '.....##.', '.....##.', '....##..', '....##..', '...##...', '...##...',
                   '..##....', '#####...'], BLACK)


def p_underline(q):
    q.shape(3, 1, ['###..###', '.#....#.', '.#....#.', '.#....#.', '.#....#.', '.#....#.', '.#....#.',
                   '..####..'], BLACK)
    q.hline(2, 12, 11, BLACK)
    q.hline(2, 12, 12, BLACK)


def p_strike(q):
    q.shape(4, 1, ['.####.', '##..##', '##....', '.##...', '..##..', '...##.', '....##', '##..##',
                   '.####.'], BLACK)
    q.hline(1, 13, 6, RED)
    q.hline(1, 13, 7, RED)


def p_align_left(q):
    text_lines(q, [(1, 14), (1, 9), (1, 12), (1, 7)], BLACK, top=2)


def p_align_centre(q):
    text_lines(q, [(1, 14), (4, 11), (2, 13), (5, 10)], BLACK, top=2)


def p_align_right(q):
    text_lines(q, [(1, 14), (6, 14), (3, 14), (8, 14)], BLACK, top=2)


def p_valign_top(q):
    q.hline(1, 14, 1, BLACK)
    q.hline(1, 14, 2, BLACK)
    arrow_up(q, 7, 3, 12, BLUE)
    q.hline(1, 14, 14, GREY)


def p_valign_middle(q):
    q.hline(1, 14, 7, BLACK)
    q.hline(1, 14, 8, BLACK)
    arrow_down(q, 7, 0, 5, BLUE, head=2)
    arrow_up(q, 7, 10, 14, BLUE, head=2)


def p_valign_bottom(q):
    q.hline(1, 14, 1, GREY)
    arrow_down(q, 7, 2, 11, BLUE)
    q.hline(1, 14, 12, BLACK)
    q.hline(1, 14, 13, BLACK)


def p_wrap(q):
    q.hline(1, 13, 2, BLACK)
    q.hline(1, 10, 5, BLACK)
    q.hline(1, 12, 8, BLUE)
    q.vline(13, 8, 12, BLUE)
    arrow_left(q, 6, 13, 12, BLUE, head=2)


def p_row_reference(q):
    sheet(q, 0, 1, 10, 13, cols=2, rows=4)
    q.fill(1, 7, 9, 9, ICE)
    solid_triangle(q, 12, 8, 'left', RED, size=3)


def p_column_reference(q):
    sheet(q, 1, 2, 14, 14, cols=4, rows=2)
    q.fill(5, 3, 7, 13, ICE)
    solid_triangle(q, 6, 0, 'up', RED, size=2)


def merged_frame(q):
    q.fill(1, 2, 14, 12, WHITE)
    q.box(1, 2, 14, 12, BLACK)


def p_merge_centre(q):
    merged_frame(q)
    q.text(6, 5, 'a', BLUE)
    arrow_left(q, 2, 5, 7, RED, head=2)
    arrow_right(q, 10, 13, 7, RED, head=2)


def p_merge(q):
    sheet(q, 0, 1, 15, 13, cols=3, rows=3)
    q.fill(1, 5, 14, 8, ICE)
    q.box(0, 5, 15, 9, BLUE)
    q.box(1, 6, 14, 8, BLUE)


def p_merge_rows(q):
    q.fill(1, 1, 14, 13, WHITE)
    q.box(1, 1, 14, 13, BLACK)
    for y in (5, 9):
        q.hline(1, 14, y, BLACK)
    for y in (3, 7, 11):
        arrow_left(q, 2, 6, y, BLUE, head=1)
        arrow_right(q, 9, 13, y, BLUE, head=1)


def p_merge_columns(q):
    q.fill(1, 1, 14, 13, WHITE)
    q.box(1, 1, 14, 13, BLACK)
    for x in (5, 10):
        q.vline(x, 1, 13, BLACK)
    for x in (3, 7, 12):
        arrow_up(q, x, 2, 6, BLUE, head=1)
        arrow_down(q, x, 8, 12, BLUE, head=1)


def p_unmerge(q):
    sheet(q, 1, 1, 14, 13, cols=2, rows=2)
    q.dot(7, 7, WHITE)
    arrow_left(q, 2, 6, 4, RED, head=2)
    arrow_right(q, 9, 13, 4, RED, head=2)
    arrow_left(q, 2, 6, 10, RED, head=2)
    arrow_right(q, 9, 13, 10, RED, head=2)


def p_row_height(q):
    q.hline(0, 9, 2, BLACK)
    q.hline(0, 9, 12, BLACK)
    q.fill(0, 3, 9, 11, WHITE)
    arrow_up(q, 12, 2, 7, BLUE, head=2)
    arrow_down(q, 12, 7, 12, BLUE, head=2)


def p_column_width(q):
    q.vline(2, 0, 9, BLACK)
    q.vline(12, 0, 9, BLACK)
    q.fill(3, 0, 11, 9, WHITE)
    arrow_left(q, 2, 7, 12, BLUE, head=2)
    arrow_right(q, 7, 12, 12, BLUE, head=2)


def p_fit_row_height(q):
    q.hline(0, 9, 2, BLACK)
    q.hline(0, 9, 12, BLACK)
    q.fill(0, 3, 9, 11, WHITE)
    q.text(2, 5, 'A', BLUE)
    q.text(6, 5, 'a', BLUE, gap=0)
    solid_triangle(q, 12, 3, 'up', GREEN, size=2)
    solid_triangle(q, 12, 11, 'down', GREEN, size=2)


def p_fit_column_width(q):
    q.vline(2, 0, 9, BLACK)
    q.vline(12, 0, 9, BLACK)
    q.fill(3, 0, 11, 9, WHITE)
    q.text(4, 2, 'Aa', BLUE, gap=0)
    solid_triangle(q, 3, 12, 'left', GREEN, size=2)
    solid_triangle(q, 11, 12, 'right', GREEN, size=2)


def p_insert_row(q):
    sheet(q, 0, 1, 11, 13, cols=2, rows=3)
    q.fill(1, 6, 10, 8, CREAM)
    badge_plus(q, 12, 7)


def p_delete_row(q):
    sheet(q, 0, 1, 11, 13, cols=2, rows=3)
    q.fill(1, 6, 10, 8, LIGHT)
    badge_cross(q, 12, 7)


def p_insert_column(q):
    sheet(q, 1, 4, 14, 14, cols=3, rows=2)
    q.fill(6, 5, 9, 13, CREAM)
    badge_plus(q, 7, 3)


def p_delete_column(q):
    sheet(q, 1, 4, 14, 14, cols=3, rows=2)
    q.fill(6, 5, 9, 13, LIGHT)
    badge_cross(q, 7, 2)


def p_table_size(q):
    sheet(q, 0, 0, 10, 10, cols=3, rows=3)
    q.line(9, 9, 15, 15, RED)
    q.hline(12, 15, 14, RED)
    q.vline(14, 12, 15, RED)


def p_freeze_top_left(q):
    sheet(q, 0, 0, 15, 14, cols=3, rows=3)
    q.fill(1, 1, 14, 4, ICE)
    q.fill(1, 1, 4, 13, ICE)
    q.hline(0, 15, 5, BLUE)
    q.vline(5, 0, 14, BLUE)


def p_freeze(q):
    # A snow crystal.
    q.vline(7, 1, 13, SKY)
    q.line(2, 4, 12, 10, SKY)
    q.line(2, 10, 12, 4, SKY)
    for (x, y) in ((7, 1), (7, 13), (2, 4), (12, 10), (2, 10), (12, 4)):
        q.box(x - 1, y - 1, x + 1, y + 1, BLUE)
    q.dot(7, 7, WHITE)


def p_border_left(q):
    border_cell(q, ('left',))


def p_border_right(q):
    border_cell(q, ('right',))


def p_border_top(q):
    border_cell(q, ('top',))


def p_border_bottom(q):
    border_cell(q, ('bottom',))


def p_slash(q):
    border_cell(q)
    q.line(CL, CB, CR, CT, BLACK)


def p_backslash(q):
    border_cell(q)
    q.line(CL, CT, CR, CB, BLACK)


def p_double_slash(q):
    border_cell(q)
    q.line(CL, CB, CR, CT + 4, BLACK)
    q.line(CL, CB, CR - 4, CT, BLACK)


def p_double_backslash(q):
    border_cell(q)
    q.line(CL, CT, CR, CB - 4, BLACK)
    q.line(CL, CT, CR - 4, CB, BLACK)


def p_inner_borders(q):
    border_cell(q, inner_solid=True)


def p_outer_border(q):
    border_cell(q, inner=True, outer_solid=True)


def p_all_borders(q):
    border_cell(q, inner_solid=True, outer_solid=True)


def p_all_borders_diagonals(q):
    border_cell(q, inner_solid=True, outer_solid=True)
    q.line(CL, CT, CR, CB, BLUE)
    q.line(CL, CB, CR, CT, BLUE)


def p_clear_borders(q):
    border_cell(q, inner=True)
    # An eraser.
    q.line(7, 14, 14, 7, BLACK)
    q.line(10, 14, 15, 9, BLACK)
    q.fill(11, 8, 12, 11, pink())
    q.line(7, 14, 10, 14, BLACK)
    q.line(14, 7, 15, 8, BLACK)


def pink():
    return (255, 150, 170)


def p_line_style(q):
    q.hline(1, 14, 2, BLACK)
    q.hline(1, 14, 3, BLACK)
    for x in range(1, 15):
        if x % 4 != 0:
            q.dot(x, 7, BLACK)
    q.dotted_h(1, 14, 11, BLACK)


def p_line_colour(q):
    # A pencil above a colour bar.
    q.line(3, 9, 10, 2, BLACK)
    q.line(5, 10, 12, 3, BLACK)
    q.line(4, 9, 11, 2, YELLOW)
    q.line(4, 10, 11, 3, YELLOW)
    q.line(10, 1, 13, 4, PURPLE)
    q.dot(2, 10, BLACK)
    q.dot(3, 11, BLACK)
    q.fill(1, 12, 14, 14, BLUE)


def p_sort_up(q):
    q.text(1, 0, 'A', BLUE)
    q.text(1, 7, 'Z', RED)
    arrow_down(q, 11, 1, 13, BLACK, head=3)


def p_sort_down(q):
    q.text(1, 0, 'Z', RED)
    q.text(1, 7, 'A', BLUE)
    arrow_up(q, 11, 1, 13, BLACK, head=3)


def lock_body(q):
    q.fill(3, 7, 12, 14, YELLOW)
    q.box(3, 7, 12, 14, BROWN)
    q.fill(7, 9, 8, 12, BLACK)


def p_read_only(q):
    lock_body(q)
    q.box(5, 2, 10, 7, BLACK)
    q.box(6, 3, 9, 7, GREY)


def p_writable(q):
    lock_body(q)
    q.box(8, 0, 13, 7, BLACK)
    q.box(9, 1, 12, 7, GREY)
    q.fill(9, 5, 12, 6, SILVER)
    q.vline(8, 5, 6, SILVER)
    q.fill(4, 8, 11, 8, YELLOW)


def balloon(q):
    q.fill(1, 1, 14, 9, CREAM)
    q.box(1, 1, 14, 9, BROWN)
    q.line(4, 9, 3, 13, BROWN)
    q.line(3, 13, 7, 9, BROWN)
    q.fill(4, 10, 4, 11, CREAM)


def p_insert_tip(q):
    balloon(q)
    plus(q, 8, 5, GREEN, r=3)


def p_delete_tip(q):
    balloon(q)
    cross(q, 8, 5, RED, r=3)


def p_plain(q):
    # An edit box with text and a caret.
    q.fill(0, 3, 15, 12, WHITE)
    q.box(0, 3, 15, 12, BLACK)
    q.text(2, 5, 'ab', BLACK)
    q.vline(11, 4, 11, BLUE)


def p_numeric(q):
    q.fill(0, 3, 15, 12, WHITE)
    q.box(0, 3, 15, 12, BLACK)
    q.text(2, 5, '123', BLUE)


def p_button(q):
    q.fill(1, 3, 14, 12, LIGHT)
    q.hline(1, 14, 3, WHITE)
    q.vline(1, 3, 12, WHITE)
    q.hline(1, 14, 12, BLACK)
    q.vline(14, 3, 12, BLACK)
    q.hline(2, 13, 11, GREY)
    q.vline(13, 4, 11, GREY)
    q.hline(4, 10, 7, BLACK)


def check_mark(q, x, y, c=BLACK):
    q.line(x, y + 2, x + 2, y + 4, c)
    q.line(x + 2, y + 4, x + 6, y, c)
    q.line(x, y + 3, x + 2, y + 5, c)
    q.line(x + 2, y + 5, x + 6, y + 1, c)


def p_check(q):
    q.fill(2, 2, 12, 12, WHITE)
    q.box(2, 2, 12, 12, BLACK)
    check_mark(q, 4, 4, GREEN)


def combo_arrow(q):
    q.fill(10, 4, 14, 11, LIGHT)
    q.box(10, 4, 14, 11, GREY)
    solid_triangle(q, 12, 9, 'down', BLACK, size=2)


def p_combo(q):
    q.fill(0, 3, 15, 12, WHITE)
    q.box(0, 3, 15, 12, BLACK)
    q.hline(2, 7, 7, BLUE)
    q.hline(2, 6, 8, BLUE)
    combo_arrow(q)


def p_check_combo(q):
    q.fill(0, 3, 15, 12, WHITE)
    q.box(0, 3, 15, 12, BLACK)
    q.line(2, 7, 3, 9, GREEN)
    q.line(3, 9, 7, 5, GREEN)
    q.line(2, 8, 3, 10, GREEN)
    combo_arrow(q)


def p_date_time(q):
    # A clock face.
    q.shape(1, 1, ['....#####....', '..##.....##..', '.#.........#.', '.#.........#.', '#...........#',
                   '#...........#', '#...........#', '#...........#', '#...........#', '.#.........#.',
                   '.#.........#.', '..##.....##..', '....#####....'], BLACK)
    q.fill(2, 3, 12, 11, WHITE)
    q.fill(4, 2, 10, 12, WHITE)
    q.vline(7, 3, 7, BLACK)
    q.line(7, 7, 10, 9, RED)
    for (x, y) in ((7, 2), (12, 7), (7, 12), (2, 7)):
        q.dot(x, y, BLUE)


def p_url(q):
    # A globe.
    q.shape(1, 1, ['....#####....', '..##.....##..', '.#.........#.', '.#.........#.', '#...........#',
                   '#...........#', '#...........#', '#...........#', '#...........#', '.#.........#.',
                   '.#.........#.', '..##.....##..', '....#####....'], BLUE)
    q.fill(2, 3, 12, 11, ICE)
    q.fill(4, 2, 10, 12, ICE)
    q.hline(1, 13, 7, BLUE)
    q.hline(3, 11, 4, BLUE)
    q.hline(3, 11, 10, BLUE)
    q.vline(7, 1, 13, BLUE)
    q.line(4, 2, 4, 12, SKY)
    q.line(10, 2, 10, 12, SKY)


def p_picture(q):
    q.fill(0, 2, 15, 13, ICE)
    q.box(0, 2, 15, 13, BROWN)
    q.fill(11, 4, 12, 5, YELLOW)
    for i in range(6):
        q.hline(5 - i, 5 + i, 7 + i if i < 6 else 12, GREEN)
    for i in range(4):
        q.hline(10 - i, 10 + i, 9 + i, DGREEN)


def p_rich_edit(q):
    q.fill(0, 1, 15, 14, WHITE)
    q.box(0, 1, 15, 14, BLACK)
    text_lines(q, [(2, 10), (2, 8), (2, 10), (2, 6)], BLACK, top=3)
    q.fill(12, 2, 14, 13, LIGHT)
    q.vline(12, 2, 13, GREY)
    q.fill(13, 5, 14, 8, GREY)


def p_control_xml(q):
    q.text(0, 1, '<', BLUE)
    q.text(4, 1, '/', BLUE)
    q.text(8, 1, '>', BLUE)
    combo_arrow(q)
    q.fill(1, 8, 9, 11, WHITE)
    q.box(0, 7, 10, 12, BLACK)


def p_format_xml(q):
    q.text(0, 1, '<', RED)
    q.text(4, 1, '/', RED)
    q.text(8, 1, '>', RED)
    q.text(4, 9, '#', BLACK)
    q.text(9, 9, '.', BLACK)
    q.text(11, 9, '0', BLACK)


def p_formula(q):
    q.shape(1, 2, ['..###', '.#...', '.#...', '####.', '.#...', '.#...', '.#...', '.#...', '#....'], BLUE)
    q.text(7, 6, 'x', BLUE)
    q.line(6, 13, 14, 13, GREY)


def p_formula_list(q):
    q.fill(0, 0, 15, 14, WHITE)
    q.box(0, 0, 15, 14, BLACK)
    q.text(2, 2, 'f', BLUE)
    for y in (3, 7, 11):
        q.hline(7, 13, y, GREY)
    q.text(2, 8, 'f', BLUE)


def p_wizard(q):
    q.line(2, 14, 10, 6, BROWN)
    q.line(3, 14, 11, 6, BROWN)
    q.line(10, 6, 11, 5, WHITE)
    for (x, y) in ((12, 1), (6, 2), (14, 7)):
        plus(q, x, y, ORANGE, r=1)
    q.dot(9, 3, YELLOW)


def p_number(q):
    q.text(0, 5, '0', BLACK)
    q.text(4, 5, '.', BLACK)
    q.text(6, 5, '0', BLACK)
    q.text(10, 5, '0', BLACK)


def p_currency(q):
    # The yuan sign.
    q.line(2, 1, 7, 7, DGREEN)
    q.line(12, 1, 7, 7, DGREEN)
    q.line(3, 1, 7, 6, DGREEN)
    q.line(11, 1, 7, 6, DGREEN)
    q.vline(7, 7, 14, DGREEN)
    q.vline(8, 7, 14, DGREEN)
    q.hline(3, 12, 8, DGREEN)
    q.hline(3, 12, 11, DGREEN)


def p_date(q):
    q.fill(1, 2, 14, 14, WHITE)
    q.fill(1, 2, 14, 5, RED)
    q.box(1, 2, 14, 14, BLACK)
    q.vline(4, 0, 3, BLACK)
    q.vline(11, 0, 3, BLACK)
    for y in (7, 10, 13):
        for x in (3, 6, 9, 12):
            q.dot(x, y - 1, GREY)
    q.fill(8, 8, 10, 10, BLUE)


def p_boolean(q):
    check_mark(q, 0, 3, GREEN)
    q.line(9, 4, 14, 10, RED)
    q.line(14, 4, 9, 10, RED)
    q.line(10, 4, 15, 10, RED)


def p_percent(q):
    q.box(1, 1, 4, 4, BLACK)
    q.box(10, 9, 13, 12, BLACK)
    q.line(12, 1, 3, 12, BLACK)
    q.line(13, 1, 4, 12, BLACK)


def p_scientific(q):
    q.text(0, 6, '1', BLACK)
    q.text(4, 6, 'E', BLUE)
    q.text(8, 2, '+', BLACK)
    q.text(12, 2, '3', RED, gap=0)


def tree(q, colour=BLACK):
    """A root and two children along a line."""
    q.fill(1, 1, 4, 4, colour)
    q.vline(2, 4, 12, GREY)
    q.hline(3, 6, 8, GREY)
    q.hline(3, 6, 12, GREY)
    q.fill(7, 7, 9, 9, colour)
    q.fill(7, 11, 9, 13, colour)


def p_add_tree(q):
    tree(q)
    badge_plus(q, 12, 3)


def p_add_child(q):
    q.fill(1, 1, 4, 4, BLACK)
    q.vline(2, 4, 9, GREY)
    q.hline(3, 6, 9, GREY)
    q.fill(7, 8, 9, 10, GREEN)
    q.vline(8, 10, 13, GREY)
    q.hline(9, 11, 13, GREY)
    plus(q, 13, 13, GREEN, r=2)


def p_delete_node(q):
    q.fill(1, 1, 4, 4, BLACK)
    q.vline(2, 4, 12, GREY)
    q.hline(3, 6, 12, GREY)
    q.fill(7, 11, 9, 13, BLACK)
    q.hline(3, 5, 7, GREY)
    badge_cross(q, 9, 6)


def node_row(q, x, y, c=BLUE):
    q.fill(x, y - 1, x + 2, y + 1, c)
    q.hline(x + 4, x + 8, y, GREY)


def p_node_outdent(q):
    node_row(q, 7, 3, BLACK)
    node_row(q, 7, 12, BLACK)
    node_row(q, 6, 8)
    arrow_left(q, 0, 5, 8, RED, head=2)


def p_node_indent(q):
    node_row(q, 1, 3, BLACK)
    node_row(q, 1, 12, BLACK)
    node_row(q, 6, 8)
    arrow_right(q, 0, 5, 8, RED, head=2)


def p_node_up(q):
    node_row(q, 5, 2, BLACK)
    node_row(q, 5, 7)
    node_row(q, 5, 12, BLACK)
    arrow_up(q, 2, 2, 13, RED, head=2)


def p_node_down(q):
    node_row(q, 5, 2, BLACK)
    node_row(q, 5, 7)
    node_row(q, 5, 12, BLACK)
    arrow_down(q, 2, 1, 12, RED, head=2)


def expander(q, x, y, sign):
    q.fill(x, y, x + 6, y + 6, WHITE)
    q.box(x, y, x + 6, y + 6, GREY)
    q.hline(x + 2, x + 4, y + 3, BLACK)
    if sign == '+':
        q.vline(x + 3, y + 2, y + 4, BLACK)


def p_expand(q):
    expander(q, 1, 1, '+')
    q.vline(4, 8, 13, GREY)
    q.hline(5, 8, 10, GREY)
    q.hline(5, 8, 13, GREY)
    q.fill(9, 9, 11, 11, BLUE)
    q.fill(9, 12, 11, 14, BLUE)


def p_collapse(q):
    expander(q, 1, 1, '-')
    q.hline(8, 14, 4, GREY)
    q.fill(1, 11, 7, 13, LIGHT)
    q.box(1, 11, 7, 13, GREY)


def p_expand_all(q):
    expander(q, 1, 0, '+')
    expander(q, 5, 8, '+')
    q.vline(4, 7, 11, GREY)
    arrow_down(q, 13, 0, 14, BLUE, head=2)


def p_delete_tree(q):
    tree(q, GREY)
    q.line(1, 1, 14, 14, RED)
    q.line(14, 1, 1, 14, RED)
    q.line(2, 1, 15, 14, RED)
    q.line(15, 1, 2, 14, RED)


PICTURES = {
    57600: p_new, 57601: p_open, 57603: p_save, 32992: p_import_xls, 32938: p_export_xls, 57635: p_cut,
    57634: p_copy, 57637: p_paste, 57609: p_print_preview, 32957: p_popup_preview, 57607: p_print,
    33041: p_skin, 57664: p_about,
    32835: p_font_name, 32836: p_font_size, 32806: p_font_colour, 32807: p_cell_back, 32808: p_bold,
    32809: p_italic, 32810: p_underline, 32811: p_strike, 32812: p_align_left, 32813: p_align_centre,
    32814: p_align_right, 32850: p_valign_top, 32851: p_valign_middle, 32852: p_valign_bottom, 32927: p_wrap,
    32935: p_row_reference, 32937: p_column_reference,
    32853: p_merge_centre, 32816: p_merge, 32844: p_merge_rows, 32847: p_merge_columns, 32817: p_unmerge,
    32855: p_row_height, 32857: p_column_width, 32983: p_fit_row_height, 32984: p_fit_column_width,
    32840: p_insert_row, 32819: p_delete_row, 32841: p_insert_column, 32839: p_delete_column,
    32950: p_table_size, 33013: p_freeze_top_left, 33017: p_freeze,
    32823: p_border_left, 32842: p_border_right, 32825: p_border_top, 32826: p_border_bottom,
    33034: p_slash, 33036: p_backslash, 33038: p_double_slash, 33039: p_double_backslash,
    32909: p_inner_borders, 32908: p_outer_border, 32827: p_all_borders, 33040: p_all_borders_diagonals,
    32884: p_clear_borders, 32885: p_line_style, 32886: p_line_colour, 32837: p_sort_up, 32843: p_sort_down,
    32846: p_read_only, 32849: p_writable, 32830: p_insert_tip, 32832: p_delete_tip,
    32867: p_plain, 32868: p_numeric, 32869: p_button, 32870: p_check, 32871: p_combo, 32872: p_check_combo,
    32873: p_date_time, 32874: p_url, 33022: p_picture, 32882: p_rich_edit, 32991: p_control_xml,
    32959: p_formula, 32960: p_formula_list, 32976: p_wizard,
    32875: p_number, 32876: p_currency, 32877: p_date, 32878: p_boolean, 32879: p_percent, 32880: p_scientific,
    33010: p_format_xml,
    32776: p_add_tree, 32802: p_add_child, 32916: p_delete_node, 33005: p_node_outdent, 33002: p_node_indent,
    33003: p_node_up, 33004: p_node_down, 32778: p_expand, 32779: p_collapse, 32914: p_expand_all,
    32777: p_delete_tree,
}


def draw(ident, height):
    q = Pic()
    PICTURES[ident](q)
    return [row[:] for row in q.p[:height]]


def bmp_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    data = bytearray()
    for row in reversed(rows):   # bottom-up
        line = bytearray()
        for (r, g, b) in row:
            line += bytes((b, g, r))
        line += b"\0" * ((4 - len(line) % 4) % 4)
        data += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + info + bytes(data)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "toolbar")
    if len(sys.argv) > 1:
        out = sys.argv[1]
    seen = {}
    strips = {}
    for bar, buttons in BARS.items():
        height = 16 if bar == 147 else 15
        pictures = []
        for ident in buttons:
            if ident == 0:
                continue
            pic = draw(ident, height)
            key = tuple(tuple(r) for r in pic)
            if key in seen:
                sys.exit("pictures %d and %d are the same" % (seen[key], ident))
            if all(c == SILVER for r in pic for c in r):
                sys.exit("picture %d is empty" % ident)
            seen[key] = ident
            pictures.append(pic)
        strips[bar] = [sum((p[y] for p in pictures), []) for y in range(height)]
    os.makedirs(out, exist_ok=True)
    for bar, rows in strips.items():
        path = os.path.join(out, "bar%d.bmp" % bar)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(bmp_bytes(rows))
        os.replace(tmp, path)


if __name__ == "__main__":
    main()
