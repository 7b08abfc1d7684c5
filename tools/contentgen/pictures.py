"""Every picture of the game except the buttons and particle sprites.

Each maker returns a PIL image; PICTURES maps file names to makers and the
size each picture must have (the generator checks it after writing).
"""
import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import buttons
from art import (BLUE, BRAND, GOLD, ICE, INK, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, Canvas, alpha,
                 heart_points, noise_image, shade, star_points)

TITLE_EN = "Staccato"
TITLE_CN = "断奏钢琴"

# tile colour table of the swatch list (number 0 is the scene's dark grey)
SWATCHES = [(40, 40, 40), (240, 97, 1), (240, 126, 1), (240, 189, 1), (187, 227, 0), (0, 215, 11),
            (0, 227, 225), (0, 139, 235), (49, 53, 225), (96, 23, 228), (164, 0, 230), (235, 0, 148)]


def full_gradient(c, top, bottom):
    c.gradient(c.mask(lambda d, cc: d.rectangle([0, 0, cc.img.size[0], cc.img.size[1]], fill=255)),
               top, bottom)


def keyboard(c, x0, y0, x1, y1, n_white, white=(255, 255, 255, 255), black=INK, gap=2, r=4):
    """A row of piano keys inside the box; black keys on the usual 2 + 3 pattern."""
    kw = (x1 - x0) / n_white
    for i in range(n_white):
        c.rrect((x0 + i * kw + gap / 2, y0, x0 + (i + 1) * kw - gap / 2, y1), r, white)
    pattern = [1, 1, 0, 1, 1, 1, 0]  # black key after C, D, -, F, G, A, -
    for i in range(n_white - 1):
        if pattern[i % 7]:
            cx = x0 + (i + 1) * kw
            c.rrect((cx - kw * 0.32, y0 - 1, cx + kw * 0.32, y0 + (y1 - y0) * 0.6), r * 0.7, black)


def music_note(c, x, y, s, col):
    """A beamed pair of eighth notes, (x, y) = lower-left note head, s = head width."""
    for dx in (0, s * 1.9):
        c.ellipse((x + dx, y - s * 0.7, x + dx + s * 1.25, y + s * 0.15), col)
        c.rect((x + dx + s * 1.05, y - s * 3.0, x + dx + s * 1.25, y - s * 0.3), col)
    c.polygon([(x + s * 1.05, y - s * 3.0), (x + s * 3.15, y - s * 3.35), (x + s * 3.15, y - s * 2.8),
               (x + s * 1.05, y - s * 2.45)], col)


# ---------------------------------------------------------------- menu


def game_logo(cn):
    w, h = 580, 320
    c = Canvas(w, h)
    plate = (30, 40, 560, 236)
    c.rrect((plate[0], plate[1] + 10, plate[2], plate[3] + 14), 40, (0, 0, 0, 110), blur=8)
    c.rrect((plate[0], plate[1] + 8, plate[2], plate[3] + 8), 40, (150, 20, 60, 255))
    m = c.mask(lambda d, cc: d.rounded_rectangle(cc.b(plate), radius=cc.s(40), fill=255))
    c.gradient(m, (255, 70, 100, 255), (235, 40, 90, 255))
    c.gradient(c.mask(lambda d, cc: d.rounded_rectangle(cc.b((plate[0] + 6, plate[1] + 6, plate[2] - 6, 130)),
                                                        radius=cc.s(34), fill=255)),
               (255, 255, 255, 70), (255, 255, 255, 0))
    music_note(c, 62, 118, 20, (255, 255, 255, 235))
    if cn:
        c.text((336, 126), TITLE_CN, c.fit_size(TITLE_CN, 104, 400), WHITE, shadow=(0, 5, 3, (120, 0, 40, 160)))
        c.text((336, 206), "S T A C C A T O", 26, (255, 220, 230, 255))
    else:
        size = c.fit_size(TITLE_EN, 118, 400, kind="bolditalic")
        c.text((336, 132), TITLE_EN, size, WHITE, kind="bolditalic", shadow=(0, 5, 3, (120, 0, 40, 160)))
        c.text((336, 210), "PLAY  THE  MELODY", 24, (255, 220, 230, 255), spacing=4)
    # a little keyboard hanging under the plate
    c.rrect((112, 242, 468, 318), 12, (0, 0, 0, 90), blur=5)
    c.rrect((110, 236, 470, 312), 12, INK)
    keyboard(c, 118, 244, 462, 304, 10, r=5)
    return c.result()


def splash():
    w, h = 640, 1136
    c = Canvas(w, h, ss=2)
    full_gradient(c, (34, 32, 74, 255), (12, 12, 26, 255))
    # falling tiles in the background
    for i, (x, y, hh, a) in enumerate([(20, 80, 220, 40), (180, 330, 220, 28), (340, 40, 220, 34),
                                      (500, 240, 220, 44), (100, 620, 200, 22), (420, 560, 200, 26)]):
        c.rrect((x, y, x + 120, y + hh), 10, (255, 255, 255, a))
    # emblem
    cx, cy = 320, 420
    c.ellipse((cx - 150, cy - 140, cx + 150, cy + 160), (0, 0, 0, 120), blur=14)
    m = c.ellipse((cx - 150, cy - 150, cx + 150, cy + 150), (255, 70, 100, 255))
    c.gradient(m, (255, 90, 110, 255), (220, 30, 90, 255))
    c.ring((cx - 132, cy - 132, cx + 132, cy + 132), (255, 255, 255, 90), 4)
    music_note(c, cx - 70, cy + 70, 44, WHITE)
    c.text((320, 680), TITLE_EN, 124, WHITE, kind="bolditalic", shadow=(0, 6, 5, (0, 0, 0, 150)))
    c.text((320, 762), "TAP  THE  TILES", 30, (255, 150, 170, 255), spacing=6)
    keyboard(c, 0, 900, 640, 1136, 14, r=6, white=(246, 246, 250, 255), black=(20, 20, 30, 255))
    c.rect((0, 892, 640, 902), (255, 70, 100, 255))
    return c.result()


def new_flag():
    """Corner ribbon for a grid cell; the picture's top-left is the cell's top-left."""
    c = Canvas(110, 110)
    c.polygon([(0, 0), (104, 0), (0, 104)], (0, 0, 0, 70), blur=3, offset=(0, 3))
    c.polygon([(0, 0), (100, 0), (0, 100)], (255, 58, 70, 255))
    c.polygon([(0, 0), (100, 0), (0, 100)], (0, 0, 0, 0))
    m = c.mask(lambda d, cc: d.polygon([(0, 0), (cc.s(100), 0), (0, cc.s(100))], fill=255))
    c.gradient(m, (255, 90, 90, 255), (230, 30, 60, 255))
    # "NEW" along the diagonal
    t = Canvas(110, 110)
    t.text((55, 55), "NEW", 26, WHITE, shadow=(0, 2, 1, (120, 0, 20, 150)))
    rot = t.img.rotate(45, resample=Image.BICUBIC, center=(t.s(55), t.s(55)),
                       translate=(-t.s(22), -t.s(22)))
    c.img = Image.alpha_composite(c.img, rot)
    return c.result()


def new_flag2():
    c = Canvas(92, 48)
    c.rrect((4, 6, 88, 46), 20, (0, 0, 0, 80), blur=2)
    c.rrect((4, 4, 88, 44), 20, WHITE)
    m = c.rrect((8, 8, 84, 40), 16, (255, 58, 70, 255))
    c.gradient(m, (255, 96, 96, 255), (232, 30, 60, 255))
    c.text((46, 25), "NEW", 24, WHITE)
    return c.result()


# Grid cell pictures: drawn at the size they are shown (a 213 x 148 cell) and
# then squeezed into 160 x 284, because the menu stretches them back.
CELL_SHOWN = (213, 148)
# The label's band across the middle of a cell (y from the top, in shown pixels). The
# pictures keep their busy parts above and below it, and the band is laid over them dark
# and even, so the white label (and its 1.05 pulse) reads in both languages.
LABEL_BAND = (44, 104)


def cell(draw):
    c = Canvas(*CELL_SHOWN)
    draw(c)
    label_band(c)
    return c.result().resize((160, 284), Image.LANCZOS)


def label_band(c):
    top, bottom = LABEL_BAND
    w = CELL_SHOWN[0]
    feather = 10
    c.gradient(c.mask(lambda d, cc: d.rectangle(cc.b((0, top - feather, w, top)), fill=255)),
               (8, 10, 18, 0), (8, 10, 18, 190))
    c.rect((0, top, w, bottom), (8, 10, 18, 190))
    c.gradient(c.mask(lambda d, cc: d.rectangle(cc.b((0, bottom, w, bottom + feather)), fill=255)),
               (8, 10, 18, 190), (8, 10, 18, 0))


def cell_flappy(c):
    full_gradient(c, (10, 60, 70, 255), (5, 25, 32, 255))
    # the keyboard columns stand in from above and below, leaving the middle to the label
    for x in (12, 140, 192):
        key_column(c, x, -8, x + 34, 34, 11, phase=2)
        key_column(c, x, 114, x + 34, 142, 11, phase=5)
    eighth_note(c, 62, 28, 5, (255, 255, 255, 90))
    eighth_note(c, 76, 18, 4, (255, 255, 255, 60))
    paste_scaled(c, ball(0), (86, 6, 116, 36))
    c.rect((0, 136, 213, 148), INK)
    c.rect((0, 136, 213, 138), BRAND)


def cell_updown(c):
    full_gradient(c, (60, 20, 90, 255), (20, 6, 34, 255))
    wave = lambda x: 126 - 12 * math.sin(x / 213 * 2 * math.pi * 1.3 + 0.6)  # noqa: E731
    pts = [(x, wave(x)) for x in range(-4, 218, 3)]
    for x, y in pts[::6]:
        c.rect((x - 1.5, y, x + 1.5, 150), (150, 100, 200, 120))
    c.line(pts, (255, 200, 60, 255), 4, round_caps=False)
    c.line([(x, y + 7) for x, y in pts], (255, 130, 40, 200), 2, round_caps=False)
    x = 150
    c.rrect((x - 12, wave(x) - 16, x + 12, wave(x) - 3), 4, (255, 60, 90, 255))
    for x, y, r in [(120, 14, 2), (170, 24, 1.6), (196, 10, 2.2), (150, 34, 1.4)]:
        c.ellipse((x - r, y - r, x + r, y + r), (255, 255, 255, 110))


def cell_run(c):
    full_gradient(c, (50, 50, 58, 255), (22, 22, 26, 255))
    for x in (71, 142):
        c.rect((x - 1, 0, x + 1, 148), (255, 255, 255, 60))
    c.rect((0, 0, 12, 148), (120, 90, 70, 255))
    c.rect((201, 0, 213, 148), (120, 90, 70, 255))
    c.rrect((150, 4, 196, 36), 5, (235, 50, 50, 255))
    c.rrect((84, 0, 130, 22), 5, (235, 50, 50, 255))
    c.rrect((84, 112, 130, 146), 5, (0, 190, 255, 255))


def cell_frozen(c):
    full_gradient(c, (20, 70, 110, 255), (8, 26, 48, 255))
    for x, y, r in [(110, 16, 9), (150, 30, 6), (184, 14, 11), (28, 122, 7), (62, 132, 5)]:
        snowflake(c, x, y, r, (200, 240, 255, 150))
    c.polygon([(0, 148), (0, 122), (30, 134), (60, 120), (96, 140), (140, 124), (180, 138), (213, 118),
               (213, 148)], (190, 235, 255, 200))


def snowflake(c, x, y, r, col):
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        c.line([(x - dx, y - dy), (x + dx, y + dy)], col, max(1.2, r / 6))


def bolt(c, x, y, s, col):
    pts = [(0, 0), (0.55, 0), (0.35, 0.42), (0.7, 0.42), (0.1, 1.1), (0.28, 0.56), (-0.05, 0.56)]
    c.polygon([(x + px * s, y + py * s) for px, py in pts], col)


def cell_lightning(c):
    full_gradient(c, (30, 34, 80, 255), (10, 10, 28, 255))
    c.ellipse((100, -50, 260, 30), (120, 130, 200, 60), blur=10)
    c.ellipse((-40, 120, 100, 190), (120, 130, 200, 50), blur=10)
    # one bolt strikes from the top corner, one lands in the bottom: none across the word
    bolt(c, 172, 4, 32, (255, 214, 40, 255))
    bolt(c, 24, 110, 30, (255, 214, 40, 220))


def cell_vs(c):
    c.polygon([(0, 0), (130, 0), (83, 148), (0, 148)], (170, 30, 40, 255))
    c.polygon([(130, 0), (213, 0), (213, 148), (83, 148)], (20, 70, 170, 255))
    c.polygon([(124, 0), (136, 0), (89, 148), (77, 148)], (255, 255, 255, 200))
    c.text((34, 22), "1P", 22, (255, 255, 255, 170))
    c.text((182, 128), "2P", 22, (255, 255, 255, 170))


def cell_heart(c):
    full_gradient(c, (96, 12, 30, 255), (34, 4, 12, 255))
    pts = [(0, 130), (40, 130), (50, 120), (60, 142), (72, 110), (84, 130), (213, 130)]
    c.line(pts, (255, 90, 140, 110), 7, blur=2)
    c.line(pts, (255, 140, 180, 255), 2.5)
    c.polygon(heart_points(182, 24, 26), (255, 68, 166, 255))
    c.polygon(heart_points(150, 16, 12), (255, 68, 166, 160))


# ---------------------------------------------------------------- boards and panels


def num_bg(w, h, heart=False):
    c = Canvas(w, h)
    c.rrect((4, 6, w - 4, h - 2), (h - 8) / 2, (0, 0, 0, 60), blur=3)
    c.rrect((4, 4, w - 4, h - 6), (h - 10) / 2, WHITE)
    c.rrect_outline((4, 4, w - 4, h - 6), (h - 10) / 2, (220, 224, 232, 255), 3)
    if heart:
        hs = h * 0.62
        c.polygon(heart_points(h * 0.62, h * 0.48, hs), (255, 68, 166, 255))
        c.polygon(heart_points(h * 0.56, h * 0.40, hs * 0.3), (255, 255, 255, 120))
    return c.result()


# The score digits: ten 64 x 86 cells of bold numerals that fill their cells, as a numeral
# font's own figures would, so two digits read as one number and the small best line
# (shown at 0.45) still holds its own beside the "best:" text.
DIGIT_CELL = (64, 86)
DIGIT_INK = (56, 80)  # the widest figure's width and every figure's height, in the cell


def digit_strip():
    cw, ch = DIGIT_CELL
    strip = Image.new("RGBA", (cw * 10, ch), (0, 0, 0, 0))
    figures = [digit_figure(str(i)) for i in range(10)]
    widest = max(f.size[0] for f in figures)
    # every figure the full height; the widest no wider than DIGIT_INK allows
    sy = DIGIT_INK[1] / max(f.size[1] for f in figures)
    sx = min(sy, DIGIT_INK[0] / widest)
    for i, f in enumerate(figures):
        cell = Canvas(cw, ch)
        w, h = f.size[0] * sx, f.size[1] * sy
        box = ((cw - w) / 2, (ch - h) / 2 - 1, (cw + w) / 2, (ch + h) / 2 - 1)
        shadow = Image.new("RGBA", f.size, (0, 0, 0, 0))
        shadow.putalpha(f.split()[3].point(lambda a: a * 90 // 255))
        paste_scaled(cell, shadow, (box[0], box[1] + 2, box[2], box[3] + 2))
        paste_scaled(cell, f, box)
        strip.paste(cell.result(), (i * cw, 0))
    return strip


def digit_figure(d):
    """One white bold figure cropped to its ink, drawn large."""
    c = Canvas(200, 240, ss=2)
    c.text((100, 120), d, 200, WHITE, kind="bold")
    img = c.result()
    return img.crop(img.split()[3].getbbox())


def banner(w, h, text, sub, col, icon):
    c = Canvas(w, h)
    c.rrect((16, 30, w - 16, h - 12), 30, (0, 0, 0, 90), blur=6)
    m = c.rrect((16, 22, w - 16, h - 22), 30, col)
    c.gradient(m, shade(col, 1.15), shade(col, 0.9))
    c.rrect_outline((24, 30, w - 24, h - 30), 24, (255, 255, 255, 150), 3)
    icon(c)
    size = c.fit_size(text, 76, w - 200)
    c.text((w / 2 + 40, h / 2 - (14 if sub else 0)), text, size, WHITE, shadow=(0, 4, 2, (0, 0, 0, 90)))
    if sub:
        c.text((w / 2 + 40, h / 2 + 48), sub, 26, (255, 255, 255, 210))
    return c.result()


def broken_tile_icon(c):
    c.rrect((46, 62, 116, 160), 8, INK)
    c.line([(80, 62), (72, 94), (90, 108), (78, 160)], (255, 255, 255, 255), 5)


def crown_icon(c):
    pts = [(40, 148), (40, 84), (62, 112), (81, 70), (100, 112), (122, 84), (122, 148)]
    c.polygon(pts, GOLD)
    c.rect((40, 136, 122, 148), shade(GOLD, 0.8))
    for x, y in [(40, 80), (81, 66), (122, 80)]:
        c.ellipse((x - 7, y - 7, x + 7, y + 7), WHITE)


def lose(cn):
    # Says nothing of how the run was lost: a wrong tile, or Battle's race lost to the other.
    return banner(460, 210, "游戏失败" if cn else "GAME OVER", "再接再厉!" if cn else "Try again!",
                  (60, 62, 80, 255), broken_tile_icon)


def win(cn):
    return banner(460, 210, "你赢了!" if cn else "YOU WIN!", "太棒了!" if cn else "Well played!",
                  (255, 150, 0, 255), crown_icon)


# The new-record badge scales in from 12 about its centre, which the game puts where the
# record line was, just under the number it celebrates. Everything it draws lies below
# BADGE_TOP, a hair above the centre, so no scale of the animation lifts the star or the
# ribbon into that number.
BADGE = (400, 140)
BADGE_TOP = 68


def new_best(cn):
    w, h = BADGE
    top = BADGE_TOP
    c = Canvas(w, h)
    # ribbon tails, folded back behind the band
    for sx in (1, -1):
        x0 = 14 if sx == 1 else w - 14
        pts = [(x0, top + 14), (x0 + sx * 64, top + 14), (x0 + sx * 64, top + 66), (x0, top + 66),
               (x0 + sx * 18, top + 40)]
        c.polygon(pts, (176, 18, 46, 255))
        c.polygon([(x0 + sx * 50, top + 58), (x0 + sx * 64, top + 66), (x0 + sx * 64, top + 58)],
                  (110, 8, 28, 255))
    band = (50, top + 2, w - 50, top + 58)
    c.rrect((band[0], band[1] + 4, band[2], band[3] + 4), 16, (0, 0, 0, 80), blur=3)
    m = c.rrect(band, 16, RED)
    c.gradient(m, (255, 84, 94, 255), (214, 28, 58, 255))
    c.rrect_outline((band[0] + 4, band[1] + 4, band[2] - 4, band[3] - 4), 12, (255, 255, 255, 90), 2)
    # the star rides on the band's left end, inside the band's height
    sx, sy = band[0] + 34, (band[1] + band[3]) / 2
    c.ellipse((sx - 25, sy - 25, sx + 25, sy + 25), (150, 90, 0, 255))
    c.ellipse((sx - 23, sy - 23, sx + 23, sy + 23), GOLD)
    c.polygon(star_points(sx, sy + 1, 18, 7.5), WHITE)
    text = "新纪录!" if cn else "NEW BEST!"
    tx = (sx + 30 + band[2] - 10) / 2
    size = c.fit_size(text, 40 if cn else 36, band[2] - 10 - (sx + 30))
    c.text((tx, sy), text, size, WHITE, shadow=(0, 2, 1.5, (120, 0, 20, 150)))
    img = c.result()
    # the supersampled edges must not reach back above the line either
    a = np.array(img)
    a[:top, :, 3] = 0
    return Image.fromarray(a, "RGBA")


# ---------------------------------------------------------------- modes


def level_start(cn):
    """Banner art; the game writes the level, target and carried time on top.

    Banner coordinates (y up): level number at (440, 170) (Chinese (320, 170)),
    target at (225, 83), carried time at (550, 83) (Chinese (525, 83)), each with room
    for its numbers inside the frame."""
    w, h = 640, 250
    c = Canvas(w, h)
    Y = lambda y: h - y  # noqa: E731  banner y-up to picture y-down
    c.rrect_outline((10, 12, w - 10, h - 12), 22, (255, 255, 255, 60), 3)
    c.rect((30, Y(128), w - 30, Y(124)), (255, 255, 255, 60))
    if cn:
        c.text((248, Y(170)), "第", 50, WHITE)
        c.text((392, Y(170)), "关", 50, WHITE)
        c.text((150, Y(83)), "目标", 30, (200, 205, 255, 255))
        c.text((282, Y(83)), "块", 30, (200, 205, 255, 255))
        c.text((404, Y(83)), "剩余时间", 30, (200, 205, 255, 255))
        c.text((592, Y(83)), "秒", 30, (200, 205, 255, 255))
    else:
        c.text((384, Y(170)), "LEVEL", 52, WHITE, anchor="rm")
        c.text((186, Y(83)), "Target", 30, (200, 205, 255, 255), anchor="rm")
        c.text((256, Y(83)), "tiles", 26, (200, 205, 255, 255), anchor="lm")
        c.text((496, Y(83)), "Carried", 30, (200, 205, 255, 255), anchor="rm")
        c.text((604, Y(83)), "s", 28, (200, 205, 255, 255), anchor="lm")
    # stars either side of the title line
    for x in (60, 580):
        c.polygon(star_points(x, Y(170), 22, 9), GOLD)
    return c.result()


def ice_block(w, h, seed, cracks=4, clear=None):
    """clear = (top, bottom), fractions of the height (y down): a band left free of white
    strokes, where a panel writes its title and numbers over the picture."""
    c = Canvas(w, h, ss=2 if w > 200 else 4)
    m = c.rrect((2, 2, w - 2, h - 2), min(w, h) * 0.06, (0, 0, 0, 0))
    c.gradient(m, (190, 238, 255, 215), (90, 170, 230, 200))
    c.rrect_outline((3, 3, w - 3, h - 3), min(w, h) * 0.06, (235, 250, 255, 230), max(2, w / 60))
    # glassy highlights; over a clear band the upper one ends above it
    top = h * 0.3 if not clear else h * (clear[0] - 0.02)
    c.polygon([(w * 0.08, h * 0.06), (w * 0.34, h * 0.06), (w * 0.08, top)], (255, 255, 255, 110))
    c.polygon([(w * 0.55, h * 0.94), (w * 0.92, h * 0.62), (w * 0.92, h * 0.72), (w * 0.68, h * 0.94)],
              (255, 255, 255, 70))
    band = (h * clear[0], h * clear[1]) if clear else None
    near = lambda y, r: band and band[0] - r < y < band[1] + r  # noqa: E731
    rng = np.random.default_rng(seed)
    for _ in range(cracks):
        x, y = rng.uniform(0.2, 0.8) * w, rng.uniform(0.2, 0.8) * h
        if band:
            # the same draw, folded into the picture below the band
            y = band[1] + 12 + (y - 0.2 * h) / (0.6 * h) * (h * 0.9 - band[1] - 12)
        pts = [(x, y)]
        ang = rng.uniform(0, 2 * math.pi)
        for _ in range(4):
            ang += rng.uniform(-0.7, 0.7)
            step = rng.uniform(0.08, 0.16) * min(w, h)
            x, y = x + step * math.cos(ang), y + step * math.sin(ang)
            if not near(y, 8):
                pts.append((x, y))
        if len(pts) > 1:
            c.line(pts, (255, 255, 255, 200), max(1.5, w / 90))
    for _ in range(int(w * h / 6000) + 3):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(3, 7) * w / 160
        if not near(y, r + 4):
            snowflake(c, x, y, r, (255, 255, 255, 120))
    return c.result()


def wall(right):
    """Running mode side wall, 70 wide; tiles vertically (the game stacks two)."""
    w, h = 70, 1136
    c = Canvas(w, h, ss=2)
    full_gradient(c, (128, 96, 74, 255), (128, 96, 74, 255))
    brick_h = 568 / 8
    for row in range(16):
        y = row * brick_h
        off = 0 if row % 2 == 0 else 35
        c.rect((0, y, w, y + 3), (92, 66, 50, 255))
        for x in (off - 35, off, off + 35):
            c.rect((x, y, x + 3, y + brick_h), (92, 66, 50, 255))
    edge = (0, w - 8) if not right else (0, 8)
    hl = (w - 10, w) if not right else (0, 10)
    c.rect((hl[0], 0, hl[1], h), (70, 50, 40, 255))
    c.rect((edge[1] - 4 if not right else 10, 0, edge[1] if not right else 14, h), (170, 134, 104, 120))
    return c.result()


def arrow(right):
    c = Canvas(90, 90)
    col = (40, 44, 60, 200)
    for i, x in enumerate((22, 44)):
        a = 110 + i * 90
        pts = [(x, 18), (x + 24, 45), (x, 72)]
        c.line(pts, (col[0], col[1], col[2], a), 11)
    img = c.result()
    return img if right else img.transpose(Image.FLIP_LEFT_RIGHT)


# Ball frames: (width scale, height scale, note tilt in degrees): rest, squashed
# by the flap, stretched on the rebound, settling; the loop closes on the first.
BALL_FRAMES = [(1.0, 1.0, 0), (1.06, 0.94, 7), (0.95, 1.05, -4), (1.02, 0.98, 2)]


def ellipse_points(cx, cy, rx, ry, rot, steps=72):
    a = math.radians(rot)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return pts


def bezier(p0, p1, p2, steps=16):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def eighth_note(c, x, y, s, col):
    """One flagged eighth note; (x, y) = centre of the head, s = head width."""
    c.polygon(ellipse_points(x, y, s * 0.62, s * 0.44, -22), col)
    sx, top = x + s * 0.5, y - s * 2.9
    c.rect((sx - s * 0.24, top, sx, y - s * 0.1), col)
    flag = (bezier((sx - s * 0.1, top), (sx + s * 0.1, top + s * 0.8), (sx + s * 0.7, top + s * 1.1))
            + bezier((sx + s * 0.7, top + s * 1.1), (sx + s * 1.1, top + s * 1.5), (sx + s * 0.8, top + s * 2.1))
            + bezier((sx + s * 0.8, top + s * 2.1), (sx + s * 0.85, top + s * 1.5), (sx + s * 0.1, top + s * 1.35))
            + [(sx - s * 0.1, top + s * 1.3)])
    c.polygon(flag, col)


def ball(k):
    """The flappy ball: a glossy pink sphere carrying a white note, one animation frame."""
    s = 320
    sx, sy, tilt = BALL_FRAMES[k]
    c = Canvas(s, s, ss=2)
    c.ellipse((20, 26, 300, 302), shade(BRAND, 0.62))  # darker lip under the face, as on the buttons
    m = c.ellipse((20, 18, 300, 294), BRAND)
    c.gradient(m, shade(BRAND, 1.2), shade(BRAND, 0.84))
    # the note turns with the ball, the gloss stays with the light
    n = Canvas(s, s, ss=2)
    eighth_note(n, 141, 214, 46, WHITE)
    c.img = Image.alpha_composite(c.img, n.img.rotate(tilt, resample=Image.BICUBIC,
                                                      center=(n.s(160), n.s(160))))
    c.polygon(ellipse_points(104, 84, 58, 30, -32), (255, 255, 255, 120))
    # rim light: the face's lower right edge less a shifted copy of the face
    rim = ImageChops.subtract(c.mask(lambda d, cc: d.ellipse(cc.b((34, 32, 286, 280)), fill=255)),
                              c.mask(lambda d, cc: d.ellipse(cc.b((22, 18, 280, 270)), fill=255)))
    c.fill_mask(rim, (255, 255, 255, 70))
    # squash or stretch about the centre
    big = c.img
    W = big.size[0]
    nw, nh = int(round(W * sx)), int(round(W * sy))
    out = Image.new("RGBA", big.size, (0, 0, 0, 0))
    out.paste(big.resize((nw, nh), Image.LANCZOS), ((W - nw) // 2, (W - nh) // 2))
    c.img = out
    return c.result()


def paste_scaled(c, img, box):
    """Composite a finished picture into box (target pixels) of canvas c."""
    x0, y0, x1, y1 = c.b(box)
    layer = Image.new("RGBA", c.img.size, (0, 0, 0, 0))
    layer.paste(img.resize((x1 - x0, y1 - y0), Image.LANCZOS), (x0, y0))
    c.img = Image.alpha_composite(c.img, layer)


def key_column(c, x0, y0, x1, y1, kh, phase=0):
    """Flappy obstacle: a keyboard stood on end in an ink case, black keys from the right."""
    pad = max(1.5, (x1 - x0) * 0.08)
    c.rrect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), pad * 1.6 + 1, (255, 255, 255, 60))  # shows the ink case on dark skies
    c.rrect((x0, y0, x1, y1), pad * 1.6, INK)
    ix0, iy0, ix1, iy1 = x0 + pad, y0 + pad, x1 - pad, y1 - pad
    gap = max(1.0, kh * 0.14)
    n = int(math.ceil((iy1 - iy0) / kh))
    for i in range(n):
        top, bot = iy0 + i * kh + gap / 2, min(iy0 + (i + 1) * kh - gap / 2, iy1)
        if bot - top > gap:
            c.rrect((ix0, top, ix1, bot), gap, (246, 246, 250, 255))
    pattern = [1, 1, 0, 1, 1, 1, 0]
    for i in range(n - 1):
        yb = iy0 + (i + 1) * kh
        if pattern[(i + phase) % 7] and yb + kh * 0.32 < iy1:
            c.rrect((ix1 - (ix1 - ix0) * 0.6, yb - kh * 0.32, ix1 + 0.5, yb + kh * 0.32), gap, INK)


def ground():
    """Flappy floor: a keyboard under an ink rail; 14 white keys, so it tiles every 640."""
    w, h = 640, 112
    c = Canvas(w, h, ss=2)
    c.rect((0, 0, w, h), INK)
    kw = w / 14
    for i in range(14):
        c.rrect((i * kw + 2, 18, (i + 1) * kw - 2, h + 12), 6, (246, 246, 250, 255))
    c.gradient(c.mask(lambda d, cc: d.rectangle(cc.b((0, 18, w, 30)), fill=255)),
               (0, 0, 0, 70), (0, 0, 0, 0))
    pattern = [1, 1, 0, 1, 1, 1, 0]  # the last key is a B, so no black key crosses the seam
    for i in range(13):
        if pattern[i % 7]:
            cx = (i + 1) * kw
            c.rrect((cx - kw * 0.3, 10, cx + kw * 0.3, 76), 5, INK)
            c.rect((cx - kw * 0.3 + 4, 66, cx + kw * 0.3 - 4, 70), (70, 72, 88, 255))
    c.rect((0, 0, w, 6), BRAND)
    c.rect((0, 6, w, 8), shade(BRAND, 0.7))
    return c.result()


def help_finger():
    w, h = 150, 170
    c = Canvas(w, h)
    cx, cy = 62, 44
    for r, a in ((40, 90), (26, 150)):
        c.ring((cx - r, cy - r, cx + r, cy + r), (0, 150, 255, a), 5)
    # hand: finger, palm, knuckles
    skin = (255, 214, 170, 255)
    edge = (60, 50, 50, 255)
    shape = [(50, 42), (74, 42), (74, 92), (100, 96), (120, 104), (132, 114), (132, 150),
             (120, 166), (66, 166), (40, 124), (36, 104), (50, 102)]
    c.polygon([(x + 3, y + 4) for x, y in shape], (0, 0, 0, 70), blur=3)
    c.polygon(shape, edge)
    inner = [(55, 47), (69, 47), (69, 96), (98, 101), (117, 108), (127, 117), (127, 148), (117, 161),
             (69, 161), (45, 122), (42, 108), (55, 107)]
    c.polygon(inner, skin)
    c.ellipse((50, 38, 74, 58), edge)
    c.ellipse((55, 42, 69, 56), skin)
    for x in (86, 106):
        c.line([(x, 100), (x, 118)], edge, 3)
    return c.result()


def flappy_bg():
    """A see-through overlay like the other mode backgrounds: faint staves with notes."""
    w, h = 320, 568
    c = Canvas(w, h)
    for y0, notes in [(96, [(40, 4), (120, 1), (210, 5), (280, 2)]),
                      (236, [(70, 3), (160, 6), (250, 2)]),
                      (376, [(30, 1), (110, 5), (196, 3), (276, 6)])]:
        for k in range(5):
            c.rect((0, y0 + k * 12, w, y0 + k * 12 + 1.5), (255, 255, 255, 30))
        for x, step in notes:
            # step counts half-spaces up from the bottom line
            eighth_note(c, x, y0 + 48 - step * 6, 12, (255, 255, 255, 40))
    # a few sparks, kept off the edges so the picture can repeat sideways
    for x, y, r in [(90, 40, 2.5), (250, 176, 2), (30, 190, 1.8), (180, 330, 2.2), (290, 300, 1.6),
                    (140, 470, 2.4), (60, 440, 1.8), (260, 480, 2)]:
        c.ellipse((x - r, y - r, x + r, y + r), (255, 255, 255, 70))
    return c.result()


def heart():
    c = Canvas(64, 60)
    c.polygon(heart_points(32, 33, 58), (170, 20, 90, 255))
    m = c.polygon(heart_points(32, 31, 56), (255, 68, 166, 255))
    c.gradient(m, (255, 110, 190, 255), (235, 40, 140, 255))
    c.ellipse((12, 10, 26, 22), (255, 255, 255, 150))
    return c.result()


def dropped():
    c = Canvas(110, 110)
    c.ellipse((6, 9, 104, 107), (0, 0, 0, 70), blur=3)
    c.ellipse((6, 6, 104, 104), WHITE)
    c.ellipse((13, 13, 97, 97), RED)
    c.line([(36, 36), (74, 74)], WHITE, 13)
    c.line([(74, 36), (36, 74)], WHITE, 13)
    return c.result()


def jianfen():
    c = Canvas(150, 80)
    c.text((66, 42), "-5", 58, (255, 68, 166, 255), outline=(3, WHITE), shadow=(0, 3, 2, (0, 0, 0, 90)))
    c.polygon(heart_points(118, 44, 46), WHITE)
    c.polygon(heart_points(118, 44, 36), (255, 68, 166, 255))
    return c.result()


def pulse_line(c, y, w, amp, col, width):
    pts = []
    x = 0
    while x < w:
        pts += [(x, y), (x + 50, y), (x + 62, y - amp * 0.4), (x + 74, y + amp * 0.3), (x + 86, y - amp),
                (x + 100, y + amp * 0.6), (x + 112, y), (x + 160, y)]
        x += 160
    c.line(pts, col, width)


def running_bg():
    w, h = 640, 1136
    c = Canvas(w, h, ss=2)
    for y, a in ((230, 50), (900, 50)):
        pulse_line(c, y, w, 70, (255, 120, 160, a), 6)
    rng = np.random.default_rng(19)
    for _ in range(14):
        x, y, s = rng.uniform(20, 620), rng.uniform(40, 1100), rng.uniform(24, 60)
        if 330 < y < 820 and 120 < x < 520:
            continue  # keep the middle clear for the numbers
        c.polygon(heart_points(x, y, s), (255, 100, 170, int(rng.uniform(40, 90))))
    return c.result()


def distance_tag(cn):
    c = Canvas(240, 60)
    c.rrect((4, 6, 236, 58), 24, (0, 0, 0, 70), blur=2)
    c.rrect((4, 4, 236, 54), 24, (255, 255, 255, 235))
    text = "距离" if cn else "DISTANCE"
    c.text((120, 30), text, 30, (116, 20, 10, 255), spacing=0 if cn else 2)
    return c.result()


def feiche_bg():
    w, h = 320, 568
    c = Canvas(w, h)
    pts = [(x, 420 - 110 * math.sin(x / w * 2 * math.pi * 1.1 + 0.3)) for x in range(-6, w + 8, 4)]
    for x, y in pts[::6]:
        c.rect((x - 2, y, x + 2, h), (255, 255, 255, 40))
        c.line([(x, y + 30), (x + 24, h)], (255, 255, 255, 24), 2)
    c.line(pts, (255, 255, 255, 90), 6, round_caps=False)
    c.line([(x, y + 14) for x, y in pts], (255, 255, 255, 60), 3, round_caps=False)
    for x, y, s in [(50, 80, 10), (270, 130, 7), (200, 50, 5), (110, 170, 6)]:
        c.polygon(star_points(x, y, s, s * 0.45), (255, 255, 255, 90))
    return c.result()


# ---------------------------------------------------------------- colour scene

PHONE = (460, 1100)
SCREEN = (360, 640)
SCREEN_CENTRE_UP = 684  # screen centre, measured up from the phone's bottom edge


def phone_frame():
    # Our own handheld: a slate body with cut corners, a teal band round a deep bezel and a
    # little keyboard under the screen, the game's own sign.
    w, h = PHONE
    c = Canvas(w, h, ss=2)
    cut = 46

    def octagon(inset):
        k = cut + inset * 0.4
        return [(inset + k, inset), (w - inset - k, inset), (w - inset, inset + k), (w - inset, h - inset - k),
                (w - inset - k, h - inset), (inset + k, h - inset), (inset, h - inset - k), (inset, inset + k)]

    c.polygon(octagon(1), (20, 120, 128, 255))
    m = c.polygon(octagon(9), (52, 56, 66, 255))
    c.gradient(m, (62, 67, 79, 255), (38, 41, 49, 255))
    sx0 = (w - SCREEN[0]) / 2
    sy0 = h - SCREEN_CENTRE_UP - SCREEN[1] / 2
    c.rect((sx0 - 12, sy0 - 12, sx0 + SCREEN[0] + 12, sy0 + SCREEN[1] + 12), (14, 15, 19, 255))
    # a grille of dots across the top
    for i in range(9):
        x = w / 2 + (i - 4) * 16
        c.ellipse((x - 3, sy0 - 44, x + 3, sy0 - 38), (96, 102, 116, 255))
    # seven keys under the screen, five of them with their black keys between
    ky0, ky1 = sy0 + SCREEN[1] + 34, sy0 + SCREEN[1] + 120
    kw = 40
    kx0 = w / 2 - 3.5 * kw
    c.rect((kx0 - 6, ky0 - 6, kx0 + 7 * kw + 6, ky1 + 6), (20, 120, 128, 255))
    for i in range(7):
        c.rect((kx0 + i * kw + 2, ky0, kx0 + (i + 1) * kw - 2, ky1), (240, 240, 236, 255))
    for i in (1, 2, 4, 5, 6):
        x = kx0 + i * kw
        c.rect((x - 11, ky0, x + 11, ky0 + 52), (18, 18, 22, 255))
    img = c.result()
    # cut the screen window so the preview board shows through
    a = np.array(img)
    a[int(sy0):int(sy0) + SCREEN[1], int(sx0):int(sx0) + SCREEN[0], 3] = 0
    return Image.fromarray(a, "RGBA")


def phone_screen():
    c = Canvas(*SCREEN, ss=1)
    c.rect((0, 0, SCREEN[0], SCREEN[1]), WHITE)
    return c.result()


def swatch(k):
    c = Canvas(100, 90)
    col = SWATCHES[k] + (255,)
    c.rrect((8, 10, 92, 86), 14, (0, 0, 0, 110), blur=3)
    m = c.rrect((8, 6, 92, 82), 14, col)
    c.gradient(m, shade(col, 1.12), shade(col, 0.88))
    c.rrect_outline((8, 6, 92, 82), 14, (255, 255, 255, 200), 3)
    c.rrect((14, 10, 86, 30), 10, (255, 255, 255, 50))
    return c.result()


# ---------------------------------------------------------------- the table

CELL = (160, 284)


def _table():
    t = {
        "gameLogo.png": (lambda: game_logo(False), (580, 320)),
        "gameLogoCN.png": (lambda: game_logo(True), (580, 320)),
        "logo_ip5.png": (splash, (640, 1136)),
        "button_set.png": (lambda: buttons.settings_button(False), (260, 104)),
        "button_setCN.png": (lambda: buttons.settings_button(True), (260, 104)),
        "button_color.png": (lambda: buttons.colour_button(False), (260, 104)),
        "button_colorCN.png": (lambda: buttons.colour_button(True), (260, 104)),
        "newFlag.png": (new_flag, (110, 110)),
        "newFlag2.png": (new_flag2, (92, 48)),
        "button_back.png": (buttons.back_arrow, (64, 64)),
        "flappyBg3.png": (lambda: cell(cell_flappy), CELL),
        "upDownBg2.png": (lambda: cell(cell_updown), CELL),
        "runBg2.png": (lambda: cell(cell_run), CELL),
        "IceBlock2.png": (lambda: cell(cell_frozen), CELL),
        "lightingBg2.png": (lambda: cell(cell_lightning), CELL),
        "vsBg2.png": (lambda: cell(cell_vs), CELL),
        "heartBg2.png": (lambda: cell(cell_heart), CELL),
        "numBg.png": (lambda: num_bg(200, 78), (200, 78)),
        "numBg2.png": (lambda: num_bg(220, 78, heart=True), (220, 78)),
        "numBg3.png": (lambda: num_bg(300, 130, heart=True), (300, 130)),
        "img_num_2.png": (digit_strip, (640, 86)),
        "lose.png": (lambda: lose(False), (460, 210)),
        "loseCN.png": (lambda: lose(True), (460, 210)),
        "win.png": (lambda: win(False), (460, 210)),
        "winCN.png": (lambda: win(True), (460, 210)),
        "newBest.png": (lambda: new_best(False), (400, 140)),
        "newBestCN.png": (lambda: new_best(True), (400, 140)),
        "levelStart.png": (lambda: level_start(False), (640, 250)),
        "levelStartCN.png": (lambda: level_start(True), (640, 250)),
        "IceBlock.png": (lambda: ice_block(160, 284, 3), (160, 284)),
        # the win panel's title, time and best line lie over its band 0.16 to 0.5
        "IceBlockBig.png": (lambda: ice_block(320, 568, 5, cracks=7, clear=(0.16, 0.5)), (320, 568)),
        "groudL.png": (lambda: wall(False), (70, 1136)),
        "groudR.png": (lambda: wall(True), (70, 1136)),
        "jiantouL.png": (lambda: arrow(False), (90, 90)),
        "jiantouR.png": (lambda: arrow(True), (90, 90)),
        "ground.png": (ground, (640, 112)),
        "helpFinger.png": (help_finger, (150, 170)),
        "flappyBg.png": (flappy_bg, (320, 568)),
        "heart.png": (heart, (64, 60)),
        "dropped.png": (dropped, (110, 110)),
        "jianfen.png": (jianfen, (150, 80)),
        "runningBg.png": (running_bg, (640, 1136)),
        "distanceTag.png": (lambda: distance_tag(False), (240, 60)),
        "distanceTagCN.png": (lambda: distance_tag(True), (240, 60)),
        "feicheBg.png": (feiche_bg, (320, 568)),
        "colorSelectBg.png": (phone_frame, PHONE),
        "colorSelectScreen.png": (phone_screen, SCREEN),
        "button_back2.png": (lambda: buttons.back2(False), (96, 96)),
        "button_back2_P.png": (lambda: buttons.back2(True), (96, 96)),
    }
    for k in range(4):
        t["button_start%d.png" % k] = (lambda k=k: buttons.start_button(k, False), (380, 140))
        t["button_startCN%d.png" % k] = (lambda k=k: buttons.start_button(k, True), (380, 140))
    for k in range(4):
        t["ball0%d.png" % (k + 1)] = (lambda k=k: ball(k), (320, 320))
    for k in range(12):
        t["tilesColor%d.png" % k] = (lambda k=k: swatch(k), (100, 90))
    for name in buttons.RESULT_BUTTONS:
        size = (300, 112) if name == "button_again" else (184, 100)
        for cn in (False, True):
            for pressed in (False, True):
                fname = name + ("CN" if cn else "") + ("_P" if pressed else "") + ".png"
                t[fname] = (lambda n=name, c=cn, p=pressed: buttons.result_button(n, c, p), size)
    return t


PICTURES = _table()
