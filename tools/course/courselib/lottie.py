"""A small writer of Lottie (JSON vector animation) clips: shape layers, embedded pictures,
keyframed transforms and text turned into outlines with cairo."""
import base64
import io
import json

import cairo

from . import draw as D


def static(v):
    return {"a": 0, "k": v}


def keys(frames, ease="out"):
    """frames: [(frame, value)], value a number or list. Eases between keyframes."""
    io_ = {"out": ({"x": [0.3], "y": [1]}, {"x": [0.6], "y": [0]}),
           "linear": ({"x": [1], "y": [1]}, {"x": [0], "y": [0]}),
           "back": ({"x": [0.3], "y": [1.4]}, {"x": [0.5], "y": [0]})}[ease]
    out = []
    for i, (t, v) in enumerate(frames):
        v = v if isinstance(v, list) else [v]
        k = {"t": t, "s": v}
        if i + 1 < len(frames):
            nv = frames[i + 1][1]
            k["e"] = nv if isinstance(nv, list) else [nv]
            k["i"], k["o"] = io_
        out.append(k)
    return {"a": 1, "k": out}


def prop(v):
    return v if isinstance(v, dict) else static(v)


def colour(c, a=1.0):
    return list(D.rgb(c)) + [a]


def fill(c, opacity=100):
    return {"ty": "fl", "c": static(colour(c)), "o": static(opacity), "r": 1}


def stroke(c, width):
    return {"ty": "st", "c": static(colour(c)), "o": static(100), "w": static(width), "lc": 2, "lj": 2}


def ellipse(cx, cy, w, h):
    return {"ty": "el", "p": static([cx, cy]), "s": static([w, h])}


def rect(cx, cy, w, h, r=0):
    return {"ty": "rc", "p": static([cx, cy]), "s": static([w, h]), "r": static(r)}


def path(vertices, ins=None, outs=None, closed=True):
    n = len(vertices)
    return {"ty": "sh", "ks": static({"v": [list(p) for p in vertices],
                                      "i": ins or [[0, 0]] * n, "o": outs or [[0, 0]] * n,
                                      "c": closed})}


def transform(p=(0, 0), a=(0, 0), s=100, r=0, o=100):
    def vec(v):
        if isinstance(v, dict):
            return v
        return static(list(v) if isinstance(v, (tuple, list)) else [v, v])
    return {"ty": "tr", "p": vec(p), "a": vec(a), "s": vec(s), "r": prop(r), "o": prop(o)}


def group(items, **tr):
    return {"ty": "gr", "it": list(items) + [transform(**tr)]}


def text_shapes(text, size, family="Comic Neue", bold=True):
    """Outlines of a line of text, centred on (0, 0), as Lottie path shapes."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 4, 4)
    cr = cairo.Context(s)
    D.font(cr, size, bold, family)
    ext = cr.text_extents(text)
    cr.move_to(-ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing)
    cr.text_path(text)
    shapes, v, i, o = [], [], [], []

    def flush(closed):
        if v:
            if closed and len(v) > 1 and abs(v[0][0] - v[-1][0]) < 1e-6 and abs(v[0][1] - v[-1][1]) < 1e-6:
                i[0] = i[-1]
                v.pop(); i.pop(); o.pop()
            shapes.append(path(list(v), list(i), list(o), closed))
        v.clear(); i.clear(); o.clear()

    for kind, pts in cr.copy_path():
        if kind == cairo.PATH_MOVE_TO:
            flush(False)
            v.append(pts); i.append([0, 0]); o.append([0, 0])
        elif kind == cairo.PATH_LINE_TO:
            v.append(pts); i.append([0, 0]); o.append([0, 0])
        elif kind == cairo.PATH_CURVE_TO:
            x1, y1, x2, y2, x3, y3 = pts
            px, py = v[-1]
            o[-1] = [x1 - px, y1 - py]
            v.append((x3, y3)); i.append([x2 - x3, y2 - y3]); o.append([0, 0])
        elif kind == cairo.PATH_CLOSE_PATH:
            flush(True)
    flush(False)
    return shapes, ext.width, ext.height


class Clip:
    def __init__(self, w, h, frames, fps=24, name="clip"):
        self.w, self.h, self.frames, self.fps, self.name = w, h, frames, fps, name
        self.layers = []  # front to back, as the format wants
        self.assets = []

    def _layer(self, ty, name, ks, ip=0, op=None, **extra):
        layer = {"ddd": 0, "ind": len(self.layers) + 1, "ty": ty, "nm": name, "sr": 1,
                 "ks": ks, "ao": 0, "ip": ip, "op": self.frames if op is None else op, "st": 0, "bm": 0}
        layer.update(extra)
        self.layers.insert(0, layer)  # layers added later lie in front
        return layer

    @staticmethod
    def ks(p=(0, 0), a=(0, 0), s=100, r=0, o=100):
        t = transform(p, a, s, r, o)
        del t["ty"]
        return t

    def shapes(self, name, shapes, ip=0, op=None, **ks):
        return self._layer(4, name, self.ks(**ks), ip, op, shapes=shapes)

    def picture(self, name, img, ip=0, op=None, **ks):
        """Embeds a PIL image; its anchor defaults to its centre."""
        buf = io.BytesIO()
        img.save(buf, "PNG")
        aid = "img%d" % len(self.assets)
        self.assets.append({"id": aid, "w": img.width, "h": img.height, "u": "", "e": 1,
                            "p": "data:image/png;base64," + base64.b64encode(buf.getvalue()).decode()})
        ks.setdefault("a", (img.width / 2, img.height / 2))
        return self._layer(2, name, self.ks(**ks), ip, op, refId=aid)

    def text(self, name, text, size, col="white", outline="ink", ip=0, op=None, **ks):
        paths, tw, th = text_shapes(text, size)
        # earlier items paint over later ones: the fill covers the inner half of the outline
        items = list(paths) + [fill(col)] + ([stroke(outline, max(2, size * 0.12))] if outline else [])
        return self.shapes(name, [group(items)], ip, op, **ks)

    def to_json(self):
        return {"v": "5.5.2", "fr": self.fps, "ip": 0, "op": self.frames, "w": self.w, "h": self.h,
                "nm": self.name, "ddd": 0, "assets": self.assets, "layers": self.layers}

    def save(self, path):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.to_json(), f, separators=(",", ":"))
