"""The launcher icon: the logo's pink plate with its beamed notes and little keyboard.

One drawing serves every size: draw_icon() speaks only the shape calls that both
the PNG canvas and SvgCanvas below understand, so the scalable icon is the same
picture as the pixel ones. It borrows the logo's notes and keys from pictures.py.
Sizes of 32 and less leave the keyboard out and show a larger note: keys a pixel
wide only blur.
"""
import os

from art import INK, WHITE, Canvas, save_png
from pictures import keyboard, music_note

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SIMPLE_UP_TO = 32
UNITS = 256  # the drawing's own grid; the SVG's viewBox
NAME = "staccato"  # the installed copy is renamed to the application id

PLATE = (20, 16, 236, 232)
PLATE_RADIUS = 48
PINK_TOP, PINK_BOTTOM = (255, 70, 100, 255), (235, 40, 90, 255)
LIP = (150, 20, 60, 255)


def draw_icon(c, k, simple):
    """Draws on c in target pixels, k of them to a unit of the 256 grid."""
    def u(*v):
        return tuple(x * k for x in v)

    x0, y0, x1, y1 = PLATE
    c.rrect(u(x0 + 2, y0 + 12, x1 - 2, y1 + 14), PLATE_RADIUS * k, (0, 0, 0, 90), blur=5 * k)
    c.rrect(u(x0, y0 + 8, x1, y1 + 8), PLATE_RADIUS * k, LIP)
    c.gradient_rrect(u(*PLATE), PLATE_RADIUS * k, PINK_TOP, PINK_BOTTOM)
    c.gradient_rrect(u(x0 + 8, y0 + 8, x1 - 8, 118), (PLATE_RADIUS - 8) * k,
                     (255, 255, 255, 80), (255, 255, 255, 0))
    if simple:
        music_note(c, 60 * k, 200 * k, 43 * k, WHITE)
        return
    music_note(c, 80 * k, 148 * k, 30 * k, WHITE)
    c.rrect(u(48, 160, 208, 216), 12 * k, INK)
    keyboard(c, 54 * k, 166 * k, 202 * k, 210 * k, 7, gap=2 * k, r=4 * k)


class PngCanvas(Canvas):
    def gradient_rrect(self, box, r, top, bottom):
        m = self.mask(lambda d, c: d.rounded_rectangle(c.b(box), radius=c.s(r), fill=255))
        self.gradient(m, top, bottom)


def icon_png(size):
    c = PngCanvas(size, size, ss=max(4, 128 // size))
    draw_icon(c, size / UNITS, size <= SIMPLE_UP_TO)
    return c.result()


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _paint(col):
    attrs = 'fill="#%02x%02x%02x"' % tuple(col[:3])
    a = col[3] if len(col) > 3 else 255
    return attrs + (' fill-opacity="%s"' % _num(a / 255) if a < 255 else "")


class SvgCanvas:
    """Records the shape calls as SVG elements, in units of the 256 grid."""

    def __init__(self):
        self.defs, self.body = [], []

    def _effect(self, blur, offset):
        attrs = ""
        if offset != (0, 0):
            attrs += ' transform="translate(%s %s)"' % (_num(offset[0]), _num(offset[1]))
        if blur:
            fid = "blur%d" % len(self.defs)
            self.defs.append('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                             '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, _num(blur)))
            attrs += ' filter="url(#%s)"' % fid
        return attrs

    def _rect(self, box, r, paint, extra=""):
        x0, y0, x1, y1 = box
        corner = ' rx="%s"' % _num(r) if r else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s%s/>' % (
            _num(x0), _num(y0), _num(x1 - x0), _num(y1 - y0), corner, paint, extra))

    def rrect(self, box, r, fill, blur=0, offset=(0, 0)):
        self._rect(box, r, _paint(fill), self._effect(blur, offset))

    def rect(self, box, fill):
        self._rect(box, 0, _paint(fill))

    def ellipse(self, box, fill, blur=0, offset=(0, 0)):
        x0, y0, x1, y1 = box
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (
            _num((x0 + x1) / 2), _num((y0 + y1) / 2), _num((x1 - x0) / 2), _num((y1 - y0) / 2),
            _paint(fill), self._effect(blur, offset)))

    def polygon(self, pts, fill, blur=0, offset=(0, 0)):
        points = " ".join("%s,%s" % (_num(x), _num(y)) for x, y in pts)
        self.body.append('<polygon points="%s" %s%s/>' % (points, _paint(fill), self._effect(blur, offset)))

    def gradient_rrect(self, box, r, top, bottom):
        # like the PNG canvas, the ramp runs over the whole picture, not just the box
        gid = "ramp%d" % len(self.defs)
        stops = "".join('<stop offset="%d" stop-color="#%02x%02x%02x" stop-opacity="%s"/>' % (
            i, col[0], col[1], col[2], _num(col[3] / 255)) for i, col in enumerate((top, bottom)))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
                         'y2="%d">%s</linearGradient>' % (gid, UNITS, stops))
        self._rect(box, r, 'fill="url(#%s)"' % gid)

    def text(self):
        return "\n".join(
            ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (UNITS, UNITS, UNITS, UNITS), "<defs>"] + self.defs + ["</defs>"] + self.body + ["</svg>", ""])


def icon_svg():
    c = SvgCanvas()
    draw_icon(c, 1, False)
    return c.text()


def paths(out_dir):
    """Where each icon goes: {path: size in pixels, or None for the scalable one}."""
    found = {os.path.join(out_dir, "%dx%d" % (s, s), NAME + ".png"): s for s in SIZES}
    found[os.path.join(out_dir, "scalable", NAME + ".svg")] = None
    return found


def write_icons(out_dir):
    for path, size in paths(out_dir).items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if size:
            save_png(icon_png(size), path)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(icon_svg())
    return len(SIZES) + 1
