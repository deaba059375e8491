"""Every character animation as its own motion: key poses with easing, the frame labels the match
playback waits on, when the ball is in hand and the face's mood. 25 frames a second.

Timing that the playback relies on (ms from the clip's start, 40 ms a frame):
- throws release the ball on ThrowBall at 320 ms (frame 8; 120 ms for the short back pass), after
  the Freeze frame, so a pass lands when the catcher's CatchBall comes;
- catches close the hands on CatchBall at 440 ms (frame 11; 200 ms for the short catches);
- the fights put Freeze before Strike, Strike at the blow's key pose, Sound with the impact.
"""
LIB_FILES = ("0-balle", "0-contact", "0-deplacement", "0-etat", "0-passes")
FPS = 25

STAND = dict(lsa=21, rsa=21, le=18, re=18, lsf=-4, rsf=-4)
READY = dict(STAND, dy=-3, pitch=8, lhf=14, lk=22, rhf=14, rk=22, lft=8, rft=8, lsf=18, rsf=18, le=40, re=40)

_SWAP = {"lsf": "rsf", "lsa": "rsa", "le": "re", "lhf": "rhf", "lha": "rha", "lk": "rk", "lft": "rft"}


def P(base=None, **kw):
    out = dict(base or STAND)
    out.update(kw)
    return out


def mirror(p):
    """The same pose with left and right exchanged."""
    out = dict(p)
    for a, b in _SWAP.items():
        out[a], out[b] = p.get(b, 0.0 if a not in ("lsa", "rsa", "le", "re") else 12), p.get(a, 0.0 if a not in (
            "lsa", "rsa", "le", "re") else 12)
    for k in ("yaw", "roll", "sy", "sr", "hy", "hr", "dx"):
        if k in out:
            out[k] = -out[k]
    return out


ANIMS = {}


def anim(name, file, frames, keys, labels=(), loop=False, ball=None, mood="calm", circle=True, empty=False):
    if isinstance(mood, str):
        m = mood
        mood = lambda f: m
    elif isinstance(mood, list):
        spans = mood
        mood = lambda f: next((m for a, b, m in spans if a <= f < b), "calm")
    if ball is None:
        ball = lambda f: False
    elif isinstance(ball, tuple):
        a, b = ball
        ball = lambda f: a <= f < b
    ANIMS[name] = dict(name=name, file=file, frames=frames, keys=keys, labels=list(labels), loop=loop,
                       ball=ball, mood=mood, circle=circle, empty=empty)


# ------------------------------------------------------------------------------------------ idles
def idle(name, variant, circle=True):
    """Standing loops; each element idle has its own attitude."""
    if variant == "plain":
        a = P(dy=0, lsf=4, rsf=-2)
        b = P(dy=-0.8, sp=2, hp=-2, lsf=-2, rsf=4, le=18, re=18)
        anim(name, "0-etat", 40, [(0, a), (20, b)], loop=True, circle=circle)
    elif variant == "fire":      # bouncing on the toes, fists up, ready to go
        a = P(READY, dy=-2, lsf=55, le=95, rsf=40, re=100, lsa=25, rsa=20, sy=-8)
        b = P(a, dy=-4.5, lk=30, rk=30, hp=4)
        anim(name, "0-etat", 16, [(0, a), (8, b)], loop=True, circle=circle)
    elif variant == "fireA":     # arms crossed, tapping
        a = P(lsf=55, le=115, lsa=30, rsf=55, re=115, rsa=30, sp=-3, hy=-10, rhf=6, rk=6)
        b = P(a, rhf=2, rk=2, rft=-12, hp=-4)
        anim(name, "0-etat", 30, [(0, a), (15, b)], loop=True, circle=circle)
    elif variant == "fireB":     # shadow boxing
        a = P(READY, lsf=70, le=60, rsf=30, re=110, sy=-12)
        b = P(READY, lsf=30, le=110, rsf=75, re=55, sy=12)
        anim(name, "0-etat", 20, [(0, a), (10, b)], loop=True, circle=circle)
    elif variant == "earth":     # planted wide, fists on hips, heavy breathing
        a = P(dy=-3, lha=14, rha=14, lk=12, rk=12, lsa=45, rsa=45, le=110, re=110, lsf=-10, rsf=-10, sp=-4)
        b = P(a, dy=-4, sp=-1, hp=3)
        anim(name, "0-etat", 36, [(0, a), (18, b)], loop=True, circle=circle)
    elif variant == "air":       # light, swaying, arms loose, looking up
        a = P(lsa=22, rsa=22, roll=3, sr=-3, hp=-8, hr=-6, rhf=-4, lft=0)
        b = P(lsa=28, rsa=18, roll=-3, sr=3, hp=-10, hr=6, dy=-1)
        anim(name, "0-etat", 44, [(0, a), (22, b)], loop=True, circle=circle)
    elif variant == "water":     # slow flowing weight shift, arms drifting
        a = P(dx=-1.5, roll=4, sr=-4, lsf=20, lsa=35, le=50, rsf=-10, rsa=25, re=30)
        b = P(dx=1.5, roll=-4, sr=4, rsf=20, rsa=35, re=50, lsf=-10, lsa=25, le=30)
        anim(name, "0-etat", 50, [(0, a), (25, b)], loop=True, circle=circle)
    elif variant == "back":      # turned away, hands behind the head
        a = P(yaw=160, lsf=150, lsa=60, le=130, rsf=150, rsa=60, re=130)
        b = P(a, dy=-0.8, hp=-4)
        anim(name, "0-etat", 40, [(0, a), (20, b)], loop=True, circle=circle)
    elif variant == "berserk":   # hunched, shaking with rage
        a = P(READY, pitch=18, sp=14, lsa=40, rsa=40, le=70, re=70, lsf=20, rsf=20, hp=-12)
        b = P(a, dx=0.8, sr=3, lsa=46, rsa=34)
        c = P(a, dx=-0.8, sr=-3, lsa=34, rsa=46)
        anim(name, "0-etat", 8, [(0, a), (2, b, "lin"), (4, a, "lin"), (6, c, "lin")], loop=True, mood="shout",
             circle=circle)


idle("AnimStatique", "plain")
idle("AnimStatiqueSansCercle", "plain", circle=False)
idle("AnimStatiqueFeu", "fireA")
idle("AnimStatiqueFeuV1", "fireB")
idle("AnimStatiqueFeuV2", "fire")
idle("AnimStatiqueFeuV2SansCercle", "fire", circle=False)
idle("AnimStatiqueTerre", "earth")
idle("AnimStatiqueTerreSansCercle", "earth", circle=False)
idle("AnimStatiqueAir", "air")
idle("AnimStatiqueEau", "water")
idle("AnimStatiqueDos", "back")
idle("AnimStatiqueBerzerk", "berserk")
anim("AnimStatiqueVide", "0-etat", 1, [(0, P())], empty=True)

# ------------------------------------------------------------------------------------------ runs
RUN_A = P(pitch=14, dy=-1.5, lhf=38, lk=12, lft=10, rhf=-34, rk=62, rft=-10, rsf=45, re=85, lsf=-40, le=55,
          sy=8, hy=-6)
RUN_PASS = P(pitch=12, dy=2.5, lhf=-5, lk=8, rhf=20, rk=95, rsf=10, re=80, lsf=-5, le=70, sy=0)


def run(name, circle=True, water=False):
    a, b = RUN_A, RUN_PASS
    if water:   # high knees, arms out for balance, splashing
        a = P(a, lhf=55, lk=40, rsa=40, lsa=40, rsf=20, lsf=-10, pitch=8)
        b = P(b, rhf=45, rk=105, rsa=35, lsa=35, dy=3.5)
    anim(name, "0-deplacement", 12, [(0, a), (3, b), (6, mirror(a)), (9, mirror(b))], loop=True, circle=circle)


run("AnimCourseNormale")
run("AnimCourseNormaleSansCercle", circle=False)
run("AnimCourseEau", water=True)
