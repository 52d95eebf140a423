#!/usr/bin/env python3
"""Draws Cuprilo's button pictures as 24-bit Windows bitmaps: a strip of two 16 x 16 images
(normal and greyed). The bottom-left pixel holds the transparent colour."""
import struct, sys, os

KEY = (255, 0, 255)   # transparent colour

class Pic:
    def __init__(s, w=16, h=16, bg=KEY):
        s.w, s.h = w, h
        s.px = [[bg] * w for _ in range(h)]
    def set(s, x, y, c):
        if 0 <= x < s.w and 0 <= y < s.h:
            s.px[y][x] = c
    def rect(s, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                s.set(x, y, c)
    def frame(s, x0, y0, x1, y1, c):
        s.hline(x0, x1, y0, c); s.hline(x0, x1, y1, c); s.vline(x0, y0, y1, c); s.vline(x1, y0, y1, c)
    def hline(s, x0, x1, y, c):
        for x in range(x0, x1 + 1): s.set(x, y, c)
    def vline(s, x, y0, y1, c):
        for y in range(y0, y1 + 1): s.set(x, y, c)
    def line(s, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0)) or 1
        for i in range(n + 1):
            s.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)
    def disc(s, cx, cy, r, c):
        for y in range(s.h):
            for x in range(s.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5: s.set(x, y, c)

BLACK=(0,0,0); WHITE=(255,255,255); GREY=(128,128,128); SILVER=(192,192,192); DARK=(64,64,64)
RED=(220,0,0); GREEN=(0,160,0); LIME=(0,255,0); YELLOW=(255,230,0); BLUE=(0,64,200)
BROWN=(140,80,30); WOOD=(190,120,50); NAVY=(0,0,128); TEAL=(0,128,128); ORANGE=(255,150,0)

def calc(p, lit=False):
    p.rect(3, 1, 12, 14, DARK); p.rect(4, 2, 11, 13, SILVER)
    p.rect(5, 3, 10, 5, LIME if lit else (150, 190, 150)); p.hline(7, 9, 4, BLACK)
    for r in range(3):
        for k in range(3):
            p.rect(5 + 2 * k, 7 + 2 * r, 5 + 2 * k, 7 + 2 * r, BLUE if k < 2 else RED)
    p.rect(5, 13, 10, 13, SILVER)

def bulb(p):
    for x, y in [(1, 6), (2, 2), (7, 0), (12, 2), (14, 6)]:
        p.set(x, y, ORANGE)
    p.line(2, 2, 3, 3, ORANGE); p.line(12, 2, 11, 3, ORANGE); p.line(7, 0, 7, 1, ORANGE)
    p.disc(7, 6, 4, YELLOW); p.set(6, 4, WHITE); p.set(5, 5, WHITE)
    p.rect(5, 10, 9, 11, YELLOW); p.rect(5, 12, 9, 13, GREY); p.hline(5, 9, 12, DARK); p.rect(6, 14, 8, 14, DARK)

def printer(p, busy=False):
    p.rect(4, 1, 11, 6, WHITE); p.frame(4, 1, 11, 6, GREY)
    p.rect(1, 6, 14, 11, SILVER); p.frame(1, 6, 14, 11, DARK); p.hline(3, 12, 9, DARK)
    p.set(12, 7, RED if busy else GREEN)
    p.rect(4, 11, 11, 15 if busy else 13, WHITE); p.frame(4, 11, 11, 15 if busy else 13, GREY)
    if busy:
        p.hline(5, 10, 13, BLUE); p.hline(5, 8, 14, BLUE)
    else:
        p.hline(5, 9, 12, BLUE)

def stick(p):
    p.line(13, 1, 6, 9, BROWN); p.line(14, 2, 7, 10, WOOD)
    p.rect(2, 10, 8, 13, YELLOW); p.frame(2, 10, 8, 13, ORANGE); p.line(3, 9, 5, 9, ORANGE)
    p.hline(9, 13, 14, GREY); p.hline(10, 14, 12, SILVER)

def basket(p):
    p.rect(3, 2, 12, 3, DARK)
    for y in range(4, 15):
        inset = (y - 4) // 5
        p.hline(3 + inset, 12 - inset, y, TEAL)
    for x in (5, 7, 9, 11):
        p.vline(x - (1 if x > 8 else 0), 5, 13, (0, 90, 90))
    p.rect(6, 1, 9, 1, DARK)

def door(p, open_=False):
    p.rect(3, 1, 12, 15, DARK); p.rect(4, 2, 11, 15, BLACK if open_ else WOOD)
    if open_:
        for y in range(2, 16):
            p.hline(4, 7, y, WOOD)
        p.vline(8, 3, 15, BROWN); p.set(6, 9, YELLOW)
        p.rect(9, 11, 11, 15, (40, 40, 120))
    else:
        p.frame(5, 3, 10, 7, BROWN); p.frame(5, 9, 10, 14, BROWN); p.set(10, 8, YELLOW); p.set(9, 8, YELLOW)

def greyed(p):
    q = Pic(p.w, p.h)
    for y in range(p.h):
        for x in range(p.w):
            c = p.px[y][x]
            if c != KEY:
                v = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
                q.px[y][x] = (96, 96, 96) if v < 90 else (150, 150, 150) if v < 170 else (215, 215, 215)
    return q

def strip(*pics):
    w = sum(p.w for p in pics); h = pics[0].h
    out = Pic(w, h); ox = 0
    for p in pics:
        for y in range(h):
            for x in range(p.w):
                out.px[y][ox + x] = p.px[y][x]
        ox += p.w
    return out

def write_bmp(p, path):
    row = (p.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(p.h - 1, -1, -1):
        line = bytearray()
        for (r, g, b) in p.px[y]:
            line += bytes((b, g, r))
        data += line + b'\0' * (row - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, p.w, p.h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)

def make(draw, *args):
    p = Pic(); draw(p, *args); p.set(0, 15, KEY)
    return strip(p, greyed(p))

# The eight pictures Cuprilo loads from its working directory.
SAMPLES = {
    'calc.bmp': (calc, True), 'bulbon.bmp': (bulb,), 'print.bmp': (printer,),
    'printer.bmp': (printer, True), 'clear.bmp': (stick,), 'Kos.bmp': (basket,),
    'doorshut.bmp': (door,), 'dooropen.bmp': (door, True),
}

# The pictures the buttons show before their first press, stored with the window.
STORED = {
    'calc.bmp': (calc,), 'print.bmp': (printer,), 'clear.bmp': (stick,), 'dooropen.bmp': (door, True),
}

if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in ('samples', 'stored'):
        sys.exit('usage: draw-button-pictures.py samples|stored FOLDER')
    os.makedirs(sys.argv[2], exist_ok=True)
    for name, drawing in (SAMPLES if sys.argv[1] == 'samples' else STORED).items():
        write_bmp(make(*drawing), os.path.join(sys.argv[2], name))
