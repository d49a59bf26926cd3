"""A small shelf packer for texture atlases and the XML that describes them."""
from xml.sax.saxutils import quoteattr

from PIL import Image

PAD = 2  # transparent gap between sub-textures, so linear filtering never bleeds


def pack(sizes, max_width=2048):
    """Places rectangles (w, h) on shelves, tallest first. Returns [(x, y)] in input order and
    the atlas size (w, h). Raises ValueError when a rectangle is wider than max_width."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    total_area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    widest = max((w for w, _ in sizes), default=1) + PAD
    if widest > max_width:
        raise ValueError("sub-texture %d px wide exceeds the atlas width %d" % (widest, max_width))
    # Aim for a roughly square sheet, never narrower than the widest picture.
    width = min(max_width, max(widest, int(total_area ** 0.5 * 1.15) + 1))
    places = [None] * len(sizes)
    x = y = shelf_h = 0
    used_w = 0
    for i in order:
        w, h = sizes[i]
        if x + w + PAD > width and x > 0:
            y += shelf_h
            x = shelf_h = 0
        places[i] = (x + PAD // 2, y + PAD // 2)
        x += w + PAD
        used_w = max(used_w, x)
        shelf_h = max(shelf_h, h + PAD)
    return places, (max(used_w, 1), max(y + shelf_h, 1))


def build(name, frames, out_dir):
    """frames: list of (sub-texture name, PIL RGBA image). Writes <name>.png and <name>.xml."""
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise ValueError("atlas %s: duplicate sub-texture names" % name)
    places, (aw, ah) = pack([im.size for _, im in frames])
    sheet = Image.new("RGBA", (aw, ah), (0, 0, 0, 0))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<TextureAtlas imagePath=%s>' % quoteattr(name + ".png")]
    for (n, im), (x, y) in sorted(zip(frames, places), key=lambda t: t[0][0]):
        sheet.paste(im.convert("RGBA"), (x, y))
        lines.append('  <SubTexture name=%s x="%d" y="%d" width="%d" height="%d"/>'
                     % (quoteattr(n), x, y, im.width, im.height))
    lines.append("</TextureAtlas>")
    sheet.save("%s/%s.png" % (out_dir, name), compress_level=9)
    with open("%s/%s.xml" % (out_dir, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return aw, ah
