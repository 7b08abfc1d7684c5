"""Small drawing kit on top of Pillow.

Everything is drawn on a canvas SS times larger than the target and shrunk at
the end, which gives smooth anti-aliased edges for shapes and type alike.
Coordinates are always given in target pixels, y downwards (Pillow's way).
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4

FONT_DIRS = ["/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/wqy"]
FONT_FILES = {
    "bold": "LiberationSans-Bold.ttf",
    "bolditalic": "LiberationSans-BoldItalic.ttf",
    "regular": "LiberationSans-Regular.ttf",
    "serif": "LiberationSerif-BoldItalic.ttf",
    "cjk": "wqy-microhei.ttc",
    "cjklight": "wqy-microhei.ttc",  # the face as drawn, without the stroke that bolds "cjk"
}

# One palette for the whole game.
INK = (38, 40, 52, 255)
WHITE = (255, 255, 255, 255)
PAPER = (250, 250, 252, 255)
BRAND = (255, 70, 100, 255)  # the logo's pink
RED = (229, 50, 50, 255)
BLUE = (0, 112, 238, 255)
GOLD = (255, 196, 40, 255)
GREEN = (0, 190, 90, 255)
TEAL = (0, 187, 164, 255)
PINK = (255, 41, 77, 255)
ORANGE = (255, 112, 0, 255)
PURPLE = (124, 77, 255, 255)
ICE = (150, 220, 255, 255)

_font_cache = {}


def font_path(kind):
    name = FONT_FILES[kind]
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    raise FileNotFoundError(name + " (install fonts-liberation2 and fonts-wqy-microhei)")


def font(kind, px):
    key = (kind, int(px))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_path(kind), int(px))
    return _font_cache[key]


def has_cjk(s):
    return any(ord(ch) > 0x2e80 for ch in s)


def shade(c, k):
    """k < 1 darkens, k > 1 lightens towards white; alpha kept."""
    r, g, b = c[:3]
    a = c[3] if len(c) > 3 else 255
    if k <= 1:
        return (int(r * k), int(g * k), int(b * k), a)
    t = min(k - 1, 1)
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


def alpha(c, a):
    return (c[0], c[1], c[2], int(a))


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), bg)

    # -- helpers --------------------------------------------------------
    def s(self, v):
        return int(round(v * self.ss))

    def b(self, box):
        return [self.s(v) for v in box]

    def _layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def _put(self, layer, blur=0, offset=(0, 0)):
        if blur:
            layer = layer.filter(ImageFilter.GaussianBlur(blur * self.ss))
        if offset != (0, 0):
            moved = self._layer()
            moved.paste(layer, (self.s(offset[0]), self.s(offset[1])))
            layer = moved
        self.img = Image.alpha_composite(self.img, layer)

    def mask(self, fn):
        """An L mask drawn by fn(ImageDraw, canvas)."""
        m = Image.new("L", self.img.size, 0)
        fn(ImageDraw.Draw(m), self)
        return m

    def fill_mask(self, m, fill, blur=0, offset=(0, 0)):
        layer = Image.new("RGBA", self.img.size, fill)
        layer.putalpha(Image.fromarray(
            (np.asarray(m, dtype=np.float32) * (fill[3] / 255.0)).astype(np.uint8)))
        self._put(layer, blur, offset)

    def paint_mask(self, m, image):
        """Composite a full-size RGBA image through mask m."""
        a = np.asarray(image.split()[3], dtype=np.float32) * np.asarray(m, dtype=np.float32) / 255.0
        image = image.copy()
        image.putalpha(Image.fromarray(a.astype(np.uint8)))
        self._put(image)

    # -- shapes ---------------------------------------------------------
    def rrect(self, box, r, fill, blur=0, offset=(0, 0)):
        m = self.mask(lambda d, c: d.rounded_rectangle(c.b(box), radius=c.s(r), fill=255))
        self.fill_mask(m, fill, blur, offset)
        return m

    def rrect_outline(self, box, r, color, width):
        layer = self._layer()
        ImageDraw.Draw(layer).rounded_rectangle(self.b(box), radius=self.s(r), outline=color,
                                                width=max(1, self.s(width)))
        self._put(layer)

    def ellipse(self, box, fill, blur=0, offset=(0, 0)):
        m = self.mask(lambda d, c: d.ellipse(c.b(box), fill=255))
        self.fill_mask(m, fill, blur, offset)
        return m

    def ring(self, box, color, width):
        layer = self._layer()
        ImageDraw.Draw(layer).ellipse(self.b(box), outline=color, width=max(1, self.s(width)))
        self._put(layer)

    def polygon(self, pts, fill, blur=0, offset=(0, 0)):
        m = self.mask(lambda d, c: d.polygon([(c.s(x), c.s(y)) for x, y in pts], fill=255))
        self.fill_mask(m, fill, blur, offset)
        return m

    def line(self, pts, color, width, blur=0, round_caps=True):
        layer = self._layer()
        d = ImageDraw.Draw(layer)
        sp = [(self.s(x), self.s(y)) for x, y in pts]
        d.line(sp, fill=color, width=max(1, self.s(width)), joint="curve")
        if round_caps:
            rr = self.s(width) / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse([x - rr, y - rr, x + rr, y + rr], fill=color)
        self._put(layer, blur)

    def rect(self, box, fill):
        layer = self._layer()
        ImageDraw.Draw(layer).rectangle(self.b(box), fill=fill)
        self._put(layer)

    def gradient(self, m, top, bottom, horizontal=False):
        """Fill mask m with a linear gradient from top to bottom (or left to right)."""
        W, H = self.img.size
        n = W if horizontal else H
        t = np.linspace(0.0, 1.0, n, dtype=np.float32)[:, None]
        c0 = np.array(top, dtype=np.float32)[None, :]
        c1 = np.array(bottom, dtype=np.float32)[None, :]
        ramp = c0 + (c1 - c0) * t
        if horizontal:
            arr = np.broadcast_to(ramp[None, :, :], (H, W, 4))
        else:
            arr = np.broadcast_to(ramp[:, None, :], (H, W, 4))
        self.paint_mask(m, Image.fromarray(np.ascontiguousarray(arr).round().astype(np.uint8), "RGBA"))

    # -- type -----------------------------------------------------------
    def text_mask(self, xy, s, size, kind=None, anchor="mm", stroke=0, spacing=0):
        kind = kind or ("cjk" if has_cjk(s) else "bold")
        f = font(kind, self.s(size))
        # microhei has a single weight; a same-colour stroke gives it a bold cut
        sw = self.s(stroke) + (self.s(size * 0.035) if kind == "cjk" else 0)
        m = Image.new("L", self.img.size, 0)
        d = ImageDraw.Draw(m)
        if spacing:
            # letter-spaced: lay out glyph by glyph around the anchor point
            widths = [d.textlength(ch, font=f) for ch in s]
            total = sum(widths) + self.s(spacing) * (len(s) - 1)
            x = self.s(xy[0]) - (total / 2 if anchor[0] == "m" else 0)
            for ch, wch in zip(s, widths):
                d.text((x, self.s(xy[1])), ch, font=f, fill=255, anchor="l" + anchor[1],
                       stroke_width=sw, stroke_fill=255)
                x += wch + self.s(spacing)
        else:
            d.text((self.s(xy[0]), self.s(xy[1])), s, font=f, fill=255, anchor=anchor,
                   stroke_width=sw, stroke_fill=255)
        return m

    def text(self, xy, s, size, fill, kind=None, anchor="mm", stroke=0, shadow=None,
             outline=None, spacing=0):
        """shadow = (dx, dy, blur, rgba); outline = (width, rgba)."""
        if shadow:
            dx, dy, bl, col = shadow
            grow = outline[0] if outline else 0
            self.fill_mask(self.text_mask(xy, s, size, kind, anchor, stroke + grow, spacing), col,
                           blur=bl, offset=(dx, dy))
        if outline:
            self.fill_mask(self.text_mask(xy, s, size, kind, anchor, stroke + outline[0], spacing),
                           outline[1])
        m = self.text_mask(xy, s, size, kind, anchor, stroke, spacing)
        self.fill_mask(m, fill)
        return m

    def text_width(self, s, size, kind=None):
        kind = kind or ("cjk" if has_cjk(s) else "bold")
        f = font(kind, self.s(size))
        return ImageDraw.Draw(Image.new("L", (1, 1))).textlength(s, font=f) / self.ss

    def fit_size(self, s, size, max_w, kind=None):
        while size > 8 and self.text_width(s, size, kind) > max_w:
            size -= 1
        return size

    # -- output ---------------------------------------------------------
    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def save_png(img, path):
    """Plain RGBA PNG with no text or time chunks, so runs are byte-identical."""
    img = img.convert("RGBA")
    img.save(path, "PNG", optimize=False, compress_level=9)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, size, steps=120):
    """Classic parametric heart, size = overall width."""
    pts = []
    k = size / 34.0
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * k, cy - y * k - size * 0.05))
    return pts


def noise_image(w, h, seed, amount, blur=0):
    """Deterministic grain as an L image centred on 128."""
    rng = np.random.default_rng(seed)
    a = 128 + rng.normal(0, amount, (h, w))
    im = Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "L")
    if blur:
        im = im.filter(ImageFilter.GaussianBlur(blur))
    return im
