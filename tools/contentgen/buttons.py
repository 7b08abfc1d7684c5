"""Rounded, bevelled buttons and the little icons they carry."""
import math

from art import (BLUE, GREEN, INK, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, Canvas, alpha,
                 shade, star_points)

# -- icons: each draws into box (x0, y0, x1, y1) on canvas c -----------------


def icon_play(c, box, col):
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    c.ellipse(box, col)
    tri = [(cx - r * 0.28, cy - r * 0.45), (cx - r * 0.28, cy + r * 0.45), (cx + r * 0.5, cy)]
    return tri


def icon_replay(c, box, col, width=None):
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 * 0.78
    w = width or r * 0.38
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
           for a in range(-60, 235, 5)]
    c.line(pts, col, w)
    # arrow head at the open end, pointing along the circle
    a = math.radians(-60)
    hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
    s = w * 1.5
    c.polygon([(hx - s * 1.1, hy - s * 0.9), (hx + s * 0.9, hy - s * 0.55), (hx + s * 0.05, hy + s * 1.2)], col)


def icon_share(c, box, col):
    x0, y0, x1, y1 = box
    w = x1 - x0
    pts = [(x0 + w * 0.78, y0 + w * 0.2), (x0 + w * 0.22, y0 + w * 0.5), (x0 + w * 0.78, y0 + w * 0.8)]
    c.line(pts, col, w * 0.09)
    for px, py in pts:
        r = w * 0.16
        c.ellipse((px - r, py - r, px + r, py + r), col)


def icon_home(c, box, col):
    x0, y0, x1, y1 = box
    w = x1 - x0
    c.polygon([(x0 + w * 0.5, y0 + w * 0.06), (x0 + w * 0.98, y0 + w * 0.5), (x0 + w * 0.02, y0 + w * 0.5)], col)
    c.rrect((x0 + w * 0.16, y0 + w * 0.42, x0 + w * 0.84, y0 + w * 0.94), w * 0.06, col)


def icon_star(c, box, col):
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2 + (y1 - y0) * 0.04, (x1 - x0) / 2
    c.polygon(star_points(cx, cy, r, r * 0.45), col)


def icon_gear(c, box, col, hole):
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) + 360 / (teeth * 8))
        rr = r if (i % 4) in (0, 1) else r * 0.76
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, col)
    c.ellipse((cx - r * 0.34, cy - r * 0.34, cx + r * 0.34, cy + r * 0.34), hole)


def icon_palette(c, box, col, dots):
    x0, y0, x1, y1 = box
    w = x1 - x0
    c.ellipse((x0, y0 + w * 0.04, x1, y1 - w * 0.04), col)
    # thumb hole
    c.ellipse((x0 + w * 0.56, y0 + w * 0.56, x0 + w * 0.78, y0 + w * 0.78), dots[-1])
    for (fx, fy), d in zip([(0.26, 0.36), (0.44, 0.2), (0.66, 0.26), (0.26, 0.62)], dots):
        r = w * 0.1
        c.ellipse((x0 + w * fx - r, y0 + w * fy - r, x0 + w * fx + r, y0 + w * fy + r), d)


def icon_arrow_left(c, box, col, width=None):
    x0, y0, x1, y1 = box
    w = x1 - x0
    lw = width or w * 0.16
    c.line([(x0 + w * 0.62, y0 + w * 0.2), (x0 + w * 0.3, y0 + w * 0.5), (x0 + w * 0.62, y0 + w * 0.8)], col, lw)


# -- the button body ------------------------------------------------------------


def body(c, box, r, color, pressed, lip=7):
    """Drop shadow, darker lip and a glossy face; pressed faces sink onto the lip."""
    x0, y0, x1, y1 = box
    c.rrect((x0, y0 + lip + 2, x1, y1 + 2), r, (0, 0, 0, 70 if not pressed else 45), blur=3)
    c.rrect((x0, y0 + lip, x1, y1), r, shade(color, 0.68))
    sink = lip * 0.8 if pressed else 0
    face_col = shade(color, 0.82) if pressed else color
    face = (x0, y0 + sink, x1, y1 - lip + sink)
    m = c.rrect(face, r, face_col)
    # soft gloss on the upper half
    top = shade(face_col, 1.28) if not pressed else shade(face_col, 1.1)
    c.gradient(c.mask(lambda d, cc: d.rounded_rectangle(
        cc.b((face[0] + 3, face[1] + 3, face[2] - 3, (face[1] + face[3]) / 2)),
        radius=cc.s(max(1, r - 3)), fill=255)),
        alpha(top, 120 if not pressed else 60), alpha(top, 0))
    if pressed:
        # inner shadow along the top edge reads as "pushed in"
        c.rrect((face[0] + 2, face[1] + 1, face[2] - 2, face[1] + 10), r * 0.6, (0, 0, 0, 40), blur=3)
    return face, m


def labelled(w, h, text, color, text_col, icon=None, pressed=False, r=None, size=None,
             icon_col=None, text_shadow=True, kind=None):
    """A whole button picture: body, optional icon left of the label."""
    m = 6
    c = Canvas(w, h)
    r = r if r is not None else (h - 2 * m) * 0.32
    face, _ = body(c, (m, m, w - m, h - m - 2), r, color, pressed)
    fx0, fy0, fx1, fy1 = face
    cy = (fy0 + fy1) / 2
    fh = fy1 - fy0
    size = size or fh * 0.46
    iw = fh * 0.5 if icon else 0
    gap = fh * 0.16 if icon else 0
    size = c.fit_size(text, size, (fx1 - fx0) * 0.86 - iw - gap, kind)
    tw = c.text_width(text, size, kind)
    total = iw + gap + tw
    x = (fx0 + fx1) / 2 - total / 2
    sh = (0, 2, 1.5, (0, 0, 0, 70)) if text_shadow else None
    if icon:
        ib = (x, cy - iw / 2, x + iw, cy + iw / 2)
        icon(c, ib, icon_col or text_col)
    c.text((x + iw + gap + tw / 2, cy + (1 if not text else 0)), text, size, text_col, kind=kind, shadow=sh)
    return c.result()


# -- the game's buttons ------------------------------------------------------------

RESULT_BUTTONS = {
    # name: (English, Chinese, icon, accent)
    "button_again": ("Again", "再来一次", "replay", GREEN),
    "button_share": ("Share", "分享", "share", BLUE),
    "button_main": ("Menu", "主菜单", "home", ORANGE),
    "button_rate2": ("Rate", "评分", "star", (255, 176, 0, 255)),
}

START_COLOURS = [(0, 196, 60, 255), TEAL, PINK, ORANGE]


def _icon_fn(kind, accent):
    if kind == "replay":
        return lambda c, b, col: icon_replay(c, b, accent)
    if kind == "share":
        return lambda c, b, col: icon_share(c, b, accent)
    if kind == "home":
        return lambda c, b, col: icon_home(c, b, accent)
    if kind == "star":
        return lambda c, b, col: icon_star(c, b, accent)
    raise KeyError(kind)


def result_button(name, cn, pressed):
    en, zh, icon, accent = RESULT_BUTTONS[name]
    big = name == "button_again"
    w, h = (300, 112) if big else (184, 100)
    face = (255, 255, 255, 255)
    return labelled(w, h, zh if cn else en, face, INK, icon=_icon_fn(icon, accent), pressed=pressed,
                    size=(44 if big else 34) if not cn else (40 if big else 32), text_shadow=False)


def start_button(k, cn):
    col = START_COLOURS[k]

    def play(c, b, _):
        tri = icon_play(c, b, WHITE)
        c.polygon(tri, col)

    return labelled(380, 140, "开始游戏" if cn else "START", col, WHITE, icon=play,
                    size=58 if not cn else 52)


# The title page's two small buttons. Their Chinese words keep the face's own weight: at this
# size the stroked bold fills the counters of 设 and 置 and the word blurs into a blob.
SMALL_CJK = "cjklight"


def settings_button(cn):
    return labelled(260, 104, "设置" if cn else "Settings", BLUE, WHITE,
                    icon=lambda c, b, col: icon_gear(c, b, WHITE, BLUE), size=38,
                    kind=SMALL_CJK if cn else None)


def colour_button(cn):
    dots = [(255, 80, 80, 255), (255, 200, 0, 255), (0, 200, 120, 255), (0, 150, 255, 255), PURPLE]
    return labelled(260, 104, "颜色" if cn else "Colors", PURPLE, WHITE,
                    icon=lambda c, b, col: icon_palette(c, b, WHITE, dots), size=38,
                    kind=SMALL_CJK if cn else None)


def back_arrow():
    """The small arrow left of the grid's Back label: white ring and chevron on a black cell."""
    # the ring sits in the left part so the arrow keeps clear of the word
    c = Canvas(64, 64)
    c.ring((3, 9, 49, 55), WHITE, 4)
    icon_arrow_left(c, (9, 15, 43, 49), WHITE, 5.5)
    return c.result()


def back2(pressed):
    """Round back button of the colour scene."""
    c = Canvas(96, 96)
    col = (255, 255, 255, 255)
    sink = 3 if pressed else 0
    c.ellipse((8, 11, 88, 91), (0, 0, 0, 90), blur=3)
    c.ellipse((6, 6 + sink, 90, 90 + sink), shade(col, 0.72) if pressed else col)
    c.ellipse((12, 12 + sink, 84, 84 + sink), (226, 216, 202, 255) if not pressed else (190, 180, 168, 255))
    icon_arrow_left(c, (20, 18 + sink, 76, 74 + sink), INK, 9)
    return c.result()
