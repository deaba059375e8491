"""Smooth curves of the art generators: a Catmull-Rom spline through points, written as cubic Beziers.

Each generator writes its numbers at its own precision, so the caller gives the number writer: the
committed art stays byte for byte what it was.
"""


def smooth_path(points, closed, num):
    """Path data through every point; a closed curve turns back to the first point and ends in "Z"."""
    n = len(points)
    d = "M%s %s" % (num(points[0][0]), num(points[0][1]))
    for i in range(n if closed else n - 1):
        if closed:
            p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        else:
            p0, p1, p2, p3 = points[max(i - 1, 0)], points[i], points[i + 1], points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]), num(p2[0]), num(p2[1]))
    return d + (" Z" if closed else "")
