"""The ball's art library: "ball" (the free ball, resting on its registration point so that a ball
at height 0 lies on the ground), "shadow" (its ground shadow, centred) and the carried ball
"brellballe_0" to "brellballe_7", centred in the hand, one a sprite direction (the seams turn with
the holder).

The library is written whole as JSON with its SVG shapes inline, so the compiled form is the same
document minified."""
import json
import math

OUTLINE = "#3B2117"


def ball_svg(turn_degrees=0.0, radius=9.0):
    r = radius
    seam = []
    for k in (0, 1):
        a = math.radians(turn_degrees + 90 * k)
        dx, dy = math.cos(a) * r * 0.92, math.sin(a) * r * 0.92
        # a seam is a gentle arc across the ball
        cx, cy = -math.sin(a) * r * 0.35, math.cos(a) * r * 0.35
        seam.append(f"<path d='M{-dx:.2f} {-dy:.2f} Q{cx:.2f} {cy:.2f} {dx:.2f} {dy:.2f}' fill='none' stroke='#FFF1D6' stroke-width='1.6' stroke-linecap='round'/>")
    box = r + 1.5
    return (
        f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='{-box} {-box} {2 * box} {2 * box}'>"
        f"<circle r='{r}' fill='#D8552B' stroke='{OUTLINE}' stroke-width='1.5'/>"
        f"<path d='M{r * 0.2:.2f} {-r * 0.98:.2f} A{r} {r} 0 0 1 {r * 0.2:.2f} {r * 0.98:.2f} A{r * 0.75} {r} 0 0 0 {r * 0.2:.2f} {-r * 0.98:.2f}Z' fill='#A83A1E'/>"
        + "".join(seam)
        + f"<ellipse cx='{-r * 0.38:.2f}' cy='{-r * 0.42:.2f}' rx='{r * 0.3:.2f}' ry='{r * 0.2:.2f}' fill='#FFB27A'/>"
        f"<circle r='{r}' fill='none' stroke='{OUTLINE}' stroke-width='1.5'/>"
        "</svg>"
    )


BALL_RADIUS = 11.0


def shadow_svg():
    return ("<svg xmlns='http://www.w3.org/2000/svg' viewBox='-13 -5 26 10'>"
            "<ellipse rx='12' ry='4.2' fill='#1A0E08' fill-opacity='0.22'/>"
            "<ellipse rx='8' ry='2.8' fill='#1A0E08' fill-opacity='0.25'/></svg>")


def library():
    shapes = {"ball": {"svg": ball_svg(20, BALL_RADIUS)}, "shadow": {"svg": shadow_svg()}}
    symbols = {
        "ball": {"base": "MovieClip", "layers": [{"keys": [{"frame": 0, "shape": "ball", "y": -BALL_RADIUS - 0.75}]}]},
        "shadow": {"base": "MovieClip", "layers": [{"keys": [{"frame": 0, "shape": "shadow"}]}]},
    }
    for d in range(8):
        shapes[f"ball_turn_{d}"] = {"svg": ball_svg(20 + 45 * d, 7.5)}
        symbols[f"brellballe_{d}"] = {"base": "MovieClip", "layers": [{"keys": [{"frame": 0, "shape": f"ball_turn_{d}"}]}]}
    return {"format": "brellum-art/1", "name": "brellball", "frameRate": 25, "shapes": shapes, "bitmaps": {}, "symbols": symbols}


def write(path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(library(), f, separators=(",", ":"))
