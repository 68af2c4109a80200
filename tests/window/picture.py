#!/usr/bin/env python3
"""Checks what an X window shows against a 640 x 400 PNG written by the headless `shot`.

    picture.py compare SHOT.png WINDOW.xwd [OPTION]...
    picture.py wait SECONDS SHOT.png WINDOW_ID OUT.xwd [OPTION]...
    picture.py wait SECONDS SHOT.png WINDOW_ID OUT.xwd --fitted

The window holds the picture at a whole multiple, centred on black; the scale and the place
of the picture follow from the window size, as the window front end lays it out. Every
window pixel is checked: each picture pixel must cover its block of scale x scale window
pixels in exactly the shot's colour, and everything around the picture must be black.
Options, in picture pixels with both corners included:

    --mask X0,Y0,X1,Y1   leave this rectangle out (the mouse arrow)
    --only X0,Y0,X1,Y1   check only this rectangle (several may be given)
    --set X,Y,RRGGBB     expect this colour at one pixel (the arrow's tip in a corner)

With --fitted the window holds the picture fitted to the window (`--scale fit`): the largest
16:10 area, centred, smoothly scaled. Then everything around that area must be black, and at
every fourth picture pixel whose 3 x 3 neighbourhood has one colour the window shows that
colour (within 2 in each channel) where the pixel's centre lands. The report names the area.

`wait` reads the window back with xwd every 50 ms until it matches or SECONDS have passed,
and keeps the last read-back in OUT.xwd.

Prints "same" or a summary of the differences; exit status 0 when the same, 1 when not,
2 on a bad argument or an unreadable file. Python standard library only.
"""

import struct
import subprocess
import sys
import time
import zlib

WIDTH, HEIGHT = 640, 400


def read_png(path):
    """An 8-bit RGB or RGBA non-interlaced PNG: (width, height, RGB bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data[pos + 8:pos + 8 + 13])
        elif kind == b"IDAT":
            idat.append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    if header is None:
        raise ValueError(f"{path}: no IHDR")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB(A) non-interlaced PNGs are read")
    n = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * n
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(n, stride):
                line[i] = (line[i] + line[i - n]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - n] if i >= n else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - n] if i >= n else 0
                b = previous[i]
                c = previous[i - n] if i >= n else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError(f"{path}: bad filter {kind}")
        previous = line
        if n == 4:
            line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        out += line
    return width, height, bytes(out)


def read_xwd(path):
    """A ZPixmap xwd dump of a TrueColor or DirectColor window: (width, height, RGB bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise ValueError(f"{path}: too short for an xwd dump")
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class, red_mask,
     green_mask, blue_mask, _bits_per_rgb, _entries, ncolours) = fields[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32) or visual_class not in (4, 5):
        raise ValueError(f"{path}: format {pixmap_format}, {bits_per_pixel} bits a pixel, "
                         f"visual class {visual_class}: not read")
    colour_map = []
    pos = header_size
    for _ in range(ncolours):
        _pixel, r, g, b, _flags, _ = struct.unpack(">IHHHBB", data[pos:pos + 12])
        colour_map.append((r >> 8, g >> 8, b >> 8))
        pos += 12
    image = data[pos:pos + bytes_per_line * height]
    if len(image) < bytes_per_line * height:
        raise ValueError(f"{path}: image data cut short")
    step = bits_per_pixel // 8
    # Rows without their padding, then one byte string per channel.
    packed = b"".join(image[y * bytes_per_line:y * bytes_per_line + width * step]
                      for y in range(height))
    planes = []
    for index, mask in enumerate((red_mask, green_mask, blue_mask)):
        shift = (mask & -mask).bit_length() - 1
        if mask >> shift != 255 or shift % 8 != 0:
            raise ValueError(f"{path}: channel mask {mask:#x} not read")
        byte = shift // 8 if byte_order == 0 else step - 1 - shift // 8
        plane = packed[byte::step]
        if visual_class == 5:  # DirectColor: each channel goes through the colour map
            table = bytes(colour_map[v][index] if v < len(colour_map) else v for v in range(256))
            plane = plane.translate(table)
        planes.append(plane)
    rgb = bytearray(width * height * 3)
    for index, plane in enumerate(planes):
        rgb[index::3] = plane
    return width, height, bytes(rgb)


def expected_window(shot, ww, wh):
    """The window as the front end should show the shot: (bytes, scale, left, top)."""
    scale = max(1, min(ww // WIDTH, wh // HEIGHT))
    left, top = (ww - WIDTH * scale) // 2, (wh - HEIGHT * scale) // 2
    if left < 0 or top < 0:
        raise ValueError(f"window {ww} x {wh} is smaller than the picture")
    black_row = bytes(ww * 3)
    out = bytearray()
    out += black_row * top
    for y in range(HEIGHT):
        row = shot[y * WIDTH * 3:(y + 1) * WIDTH * 3]
        wide = b"".join(row[x * 3:x * 3 + 3] * scale for x in range(WIDTH)) if scale > 1 else row
        line = bytes(left * 3) + wide + bytes((ww - left - WIDTH * scale) * 3)
        out += line * scale
    out += black_row * (wh - top - HEIGHT * scale)
    return out, scale, left, top


def expected_with_masks(shot, window, ww, wh, masks, cache):
    """The expected window bytes: masked picture pixels take what the window shows, set
    pixels the colour given."""
    if (ww, wh) not in cache:
        cache[(ww, wh)] = expected_window(shot, ww, wh)
    full, scale, left, top = cache[(ww, wh)]
    regions = [m[1:] for m in masks if m[0] == "only"]
    if regions:
        # Only these picture rectangles count: everything else takes what the window shows.
        want = bytearray(window)
        for x0, y0, x1, y1 in regions:
            for wy in range(top + y0 * scale, top + (y1 + 1) * scale):
                a = (wy * ww + left + x0 * scale) * 3
                b = (wy * ww + left + (x1 + 1) * scale) * 3
                want[a:b] = full[a:b]
    else:
        want = bytearray(full)
    for mask in masks:
        if mask[0] == "only":
            continue
        if mask[0] == "set":
            _, x, y, rgb = mask
            for wy in range(top + y * scale, top + (y + 1) * scale):
                a = (wy * ww + left + x * scale) * 3
                want[a:a + 3 * scale] = rgb * scale
            continue
        x0, y0, x1, y1 = mask
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(WIDTH - 1, x1), min(HEIGHT - 1, y1)
        if x1 < x0 or y1 < y0:
            continue
        for wy in range(top + y0 * scale, top + (y1 + 1) * scale):
            a = (wy * ww + left + x0 * scale) * 3
            b = (wy * ww + left + (x1 + 1) * scale) * 3
            want[a:b] = window[a:b]
    return want, scale, left, top


def report(want, window, ww, wh, scale, left, top):
    """What differs, as lines: a count and the first few pixels."""
    inside, outside, first = 0, 0, []
    for i in range(0, len(want), 3):
        if want[i:i + 3] == window[i:i + 3]:
            continue
        wx, wy = (i // 3) % ww, (i // 3) // ww
        px, py = (wx - left) // scale, (wy - top) // scale
        got, expected = tuple(window[i:i + 3]), tuple(want[i:i + 3])
        if wx >= left and wy >= top and px < WIDTH and py < HEIGHT:
            inside += 1
            where = f"picture ({px},{py}) window ({wx},{wy})"
        else:
            outside += 1
            where = f"window ({wx},{wy}) outside the picture"
        if len(first) < 5:
            first.append(f"  {where}: {got} instead of {expected}")
    return [f"{inside} window pixels differ inside the picture, {outside} outside "
            f"(window {ww} x {wh}, scale {scale})"] + first


def fitted_area(ww, wh):
    """The fitted picture's (left, top, width, height), rounded as the front end does."""
    dw = min(ww, int(wh * 1.6 + 0.5))
    dh = min(wh, int(ww * 0.625 + 0.5))
    return (ww - dw) // 2, (wh - dh) // 2, dw, dh


def check_fitted(shot, window, ww, wh):
    left, top, dw, dh = fitted_area(ww, wh)
    area = f"picture at {left},{top} size {dw} x {dh} in window {ww} x {wh}"
    problems = []
    for wy in range(wh):
        row = window[wy * ww * 3:(wy + 1) * ww * 3]
        inside = top <= wy < top + dh
        outer = row if not inside else row[:left * 3] + row[(left + dw) * 3:]
        if any(outer):
            problems.append(f"  window row {wy} is not black outside the picture")
            break
    checked = 0
    for py in range(1, HEIGHT - 1, 4):
        for px in range(1, WIDTH - 1, 4):
            colour = shot[(py * WIDTH + px) * 3:(py * WIDTH + px) * 3 + 3]
            if any(shot[((py + dy) * WIDTH + px + dx) * 3:((py + dy) * WIDTH + px + dx) * 3 + 3]
                   != colour for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                continue
            wx = left + int((px + 0.5) * dw / WIDTH)
            wy = top + int((py + 0.5) * dh / HEIGHT)
            got = window[(wy * ww + wx) * 3:(wy * ww + wx) * 3 + 3]
            checked += 1
            if any(abs(a - b) > 2 for a, b in zip(got, colour)):
                if len(problems) < 5:
                    problems.append(f"  picture ({px},{py}) window ({wx},{wy}): "
                                    f"{tuple(got)} instead of {tuple(colour)}")
                else:
                    problems.append("  ...")
                    break
    if problems:
        return False, [f"differs: {area}"] + problems
    return True, [f"same ({area}, {checked} pixels sampled)"]


def check(shot, window, ww, wh, masks, cache, detail=True):
    """(same, report lines) for one read-back; without detail a mismatch reports nothing."""
    want, scale, left, top = expected_with_masks(shot, window, ww, wh, masks, cache)
    if want == window:
        return True, [f"same (window {ww} x {wh}, scale {scale})"]
    return False, report(want, window, ww, wh, scale, left, top) if detail else []


def load_shot(path):
    sw, sh, shot = read_png(path)
    if (sw, sh) != (WIDTH, HEIGHT):
        raise ValueError(f"{path} is {sw} x {sh}, not {WIDTH} x {HEIGHT}")
    return shot


def parse_masks(rest):
    """--mask X0,Y0,X1,Y1, --only X0,Y0,X1,Y1 and --set X,Y,RRGGBB, in the order given."""
    masks = []
    while rest:
        if rest[0] not in ("--mask", "--only", "--set") or len(rest) < 2:
            raise ValueError(f"unknown argument {rest[0]}")
        values = rest[1].split(",")
        if rest[0] in ("--mask", "--only"):
            rect = tuple(int(v) for v in values)
            if len(rect) != 4 or not (0 <= rect[0] <= rect[2] < WIDTH and
                                      0 <= rect[1] <= rect[3] < HEIGHT):
                raise ValueError(f"a rectangle is X0,Y0,X1,Y1 within the picture, not {rest[1]}")
            masks.append(rect if rest[0] == "--mask" else ("only",) + rect)
        else:
            if len(values) != 3 or len(values[2]) != 6:
                raise ValueError(f"a set pixel is X,Y,RRGGBB, not {rest[1]}")
            x, y = int(values[0]), int(values[1])
            if not (0 <= x < WIDTH and 0 <= y < HEIGHT):
                raise ValueError(f"pixel {x},{y} lies outside the picture")
            masks.append(("set", x, y, bytes.fromhex(values[2])))
        rest = rest[2:]
    return masks


def main(argv):
    try:
        if len(argv) >= 3 and argv[0] == "compare":
            shot, masks = load_shot(argv[1]), parse_masks(argv[3:])
            ww, wh, window = read_xwd(argv[2])
            same, lines = check(shot, window, ww, wh, masks, {})
        elif len(argv) >= 5 and argv[0] == "wait":
            deadline = time.monotonic() + float(argv[1])
            shot, window_id, out = load_shot(argv[2]), argv[3], argv[4]
            fitted = argv[5:] == ["--fitted"]
            masks = [] if fitted else parse_masks(argv[5:])
            cache = {}
            while True:
                with open(out, "wb") as f:
                    done = subprocess.run(["xwd", "-silent", "-id", window_id], stdout=f,
                                          stderr=subprocess.DEVNULL, timeout=10)
                last = time.monotonic() >= deadline
                if done.returncode == 0:
                    ww, wh, window = read_xwd(out)
                    if fitted:
                        same, lines = check_fitted(shot, window, ww, wh)
                    else:
                        same, lines = check(shot, window, ww, wh, masks, cache, detail=last)
                else:
                    same, lines = False, [f"xwd could not read window {window_id}"]
                if same or last:
                    break
                time.sleep(0.05)
        else:
            print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
            print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
            return 2
    except (OSError, ValueError, struct.error, subprocess.TimeoutExpired) as e:
        print(f"picture.py: {e}", file=sys.stderr)
        return 2
    print("\n".join(lines))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
