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

STAND = dict(lsa=25, rsa=25, le=8, re=8, lsf=-4, rsf=-4)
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


def anim(name, file, frames, keys, labels=(), loop=False, ball=None, mood="calm", circle=True, empty=False, into=None):
    if isinstance(mood, str):
        m = mood
        mood = lambda f: m
    elif isinstance(mood, list):
        spans = mood
        mood = lambda f: next((m for a, b, m in spans if a <= f < b), "calm")
    if ball is None:   # the ball slot is in every frame unless the motion has the ball leave or arrive
        ball = lambda f: not empty
    elif isinstance(ball, tuple):
        a, b = ball
        ball = lambda f: a <= f < b
    clip = dict(name=name, file=file, frames=frames, keys=keys, labels=list(labels), loop=loop,
                ball=ball, mood=mood, circle=circle, empty=empty)
    (ANIMS if into is None else into)[name] = clip
    return clip


# ------------------------------------------------------------------------------------------ idles
def idle(name, variant, circle=True):
    """Standing loops; each element idle has its own attitude."""
    if variant == "plain":
        a = P(dy=0, lsf=4, rsf=-2)
        b = P(dy=-0.8, sp=2, hp=-2, lsf=-2, rsf=4, le=18, re=18)
        anim(name, "0-etat", 40, [(0, a), (20, b)], loop=True, circle=circle)
    elif variant == "fire":      # bouncing on the toes, fists up, ready to go
        a = P(READY, dy=-1.5, lsf=55, le=95, rsf=40, re=100, lsa=25, rsa=20, sy=-8, lft=-6, rft=-6)
        b = P(a, dy=-5, lk=34, rk=34, lft=10, rft=10, hp=5, lsf=50, rsf=46, sy=-4)
        c = P(a, dy=-1.0, lsf=60, rsf=36, sy=-12, hy=-6)
        d = P(b, lsf=58, rsf=40, sy=-10, hy=4)
        anim(name, "0-etat", 32, [(0, a), (8, b), (16, c), (24, d)], loop=True, circle=circle)
    elif variant == "fireA":     # arms crossed, tapping
        a = P(lsf=55, le=115, lsa=30, rsf=55, re=115, rsa=30, sp=-3, hy=-10, rhf=6, rk=6)
        b = P(a, rhf=2, rk=2, rft=-12, hp=-4)
        anim(name, "0-etat", 30, [(0, a), (15, b)], loop=True, circle=circle)
    elif variant == "fireB":     # shadow boxing
        a = P(READY, lsf=70, le=60, rsf=30, re=110, sy=-12)
        b = P(READY, lsf=30, le=110, rsf=75, re=55, sy=12)
        anim(name, "0-etat", 20, [(0, a), (10, b)], loop=True, circle=circle)
    elif variant == "earth":     # planted wide, fists on hips; lifts a knee and stamps the ground
        a = P(dy=-3, lha=14, rha=14, lk=12, rk=12, lsa=45, rsa=45, le=110, re=110, lsf=-10, rsf=-10, sp=-4)
        lift = P(a, dy=-1, rhf=62, rk=80, rft=20, roll=-5, sr=4, lk=16, sp=-8, hp=-4)
        stamp = P(a, dy=-6, lk=26, rk=24, lhf=18, rhf=18, sp=10, hp=8, pitch=6)
        anim(name, "0-etat", 36, [(0, a), (10, lift), (15, lift, "in"), (18, stamp), (24, stamp), (34, a)],
             loop=True, circle=circle, mood=[(15, 26, "shout")])
    elif variant == "air":       # light as a breeze: arms spread like wings, lifting and settling, face up
        a = P(lsa=70, rsa=70, le=24, re=24, lsf=6, rsf=6, roll=4, sr=-4, hp=-14, hr=-6, dy=-1)
        b = P(a, lsa=100, rsa=100, le=40, re=40, roll=-4, sr=4, hp=-20, hr=6, dy=-5, lk=6, rk=6)
        anim(name, "0-etat", 44, [(0, a), (22, b)], loop=True, circle=circle, mood="joy")
    elif variant == "water":     # a slow wave passes from one arm to the other, the body rolling with it
        a = P(dx=-2.5, roll=7, sr=-8, lsf=75, lsa=30, le=35, rsf=-25, rsa=35, re=20, lk=16, rk=4, dy=-2, hy=-10)
        mid = P(dx=0, roll=0, sr=0, lsf=20, rsf=20, lsa=55, rsa=55, le=60, re=60, lk=22, rk=22, dy=-5, hp=6)
        b = P(dx=2.5, roll=-7, sr=8, rsf=75, rsa=30, re=35, lsf=-25, lsa=35, le=20, rk=16, lk=4, dy=-2, hy=10)
        anim(name, "0-etat", 50, [(0, a), (13, mid), (25, b), (38, mid)], loop=True, circle=circle)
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


def legs_run(frame, base):
    """The run's legs under any upper body: the leg angles of the run cycle at that frame."""
    cyc = [RUN_A, RUN_PASS, mirror(RUN_A), mirror(RUN_PASS)]
    src = cyc[(frame // 3) % 4]
    out = dict(base)
    for k in ("lhf", "lk", "lft", "rhf", "rk", "rft", "dy"):
        out[k] = src.get(k, 0.0)
    return out


# ------------------------------------------------------------------------------------------ throws
BALL_UP = P(READY, lsf=25, le=70, lsa=18)


def throw(name, wind, release, follow, frames=18, freeze=6, throw_at=8, running=False, end=None, file="0-passes"):
    # the wind-up is reached by the Freeze frame and held on it; the arm then whips through one
    # in-between into the release, so the ball leaves a hand that is already moving forward
    wound = min(4, freeze)
    keys = [(0, BALL_UP), (wound, wind, "out")] + ([(freeze, wind, "in")] if freeze > wound else []) + [
        (throw_at, release, "out"), (throw_at + 3, follow), (frames - 1, end or READY)]
    if running:
        keys = [(f, legs_run(f, p), *e) for f, p, *e in keys]
    anim(name, file, frames, keys, labels=[(freeze, "Freeze"), (throw_at, "ThrowBall")], ball=(0, throw_at),
         mood=[(3, throw_at + 1, "shout")])


throw("AnimLancer",
      wind=P(READY, pitch=-14, sp=-6, sy=-35, yaw=-12, lsf=-65, lsa=55, le=240, rsf=80, rsa=20, re=10, lhf=-18, lk=10,
             rhf=25, rk=5, hy=-25),
      release=P(READY, pitch=20, sy=30, lsf=125, lsa=15, le=5, rsf=-30, re=40, lhf=30, lk=12, rhf=-22, rk=35, hp=6),
      follow=P(READY, pitch=28, sp=12, sy=35, lsf=55, lsa=5, le=15, rsf=-45, re=60, lhf=28, lk=15, rhf=-40, rk=70))
throw("AnimLancerGauche",
      wind=P(STAND, pitch=10, sy=35, lsf=70, lsa=-15, le=110, rsf=-20, rsa=30, hy=-50, hr=8),
      release=P(STAND, pitch=6, sy=-30, lsf=20, lsa=100, le=5, rsf=10, rsa=50, hy=-60, roll=-8),
      follow=P(STAND, pitch=8, sy=-40, lsf=-20, lsa=85, le=20, rsf=30, rsa=35, hy=-55, roll=-10), running=True)
throw("AnimLancerDroite",
      wind=P(STAND, pitch=10, sy=-40, lsf=10, lsa=85, le=100, rsf=-10, rsa=20, hy=50, hr=-8),
      release=P(STAND, pitch=12, sy=35, lsf=85, lsa=-35, le=10, rsf=-30, rsa=40, hy=60, roll=8),
      follow=P(STAND, pitch=14, sy=45, lsf=70, lsa=-45, le=30, rsf=-40, rsa=45, hy=55, roll=10), running=True)
throw("AnimLancerArriere",
      wind=P(READY, pitch=30, sp=15, dy=-6, lsf=30, lsa=5, le=70, rsf=30, re=70, lk=40, rk=40, lhf=30, rhf=30, hp=10),
      release=P(STAND, pitch=-20, sp=-14, dy=1, lsf=205, lsa=10, le=5, rsf=150, re=20, hp=-35, lhf=5, rhf=-5, lft=-25, rft=-25),
      follow=P(STAND, pitch=-12, sp=-8, lsf=180, le=30, rsf=120, re=40, hp=-20), running=True)
throw("AnimPasseArriere",
      wind=P(READY, pitch=35, sp=10, dy=-5, lsf=35, le=40, rsf=20, re=50, lk=35, rk=35, lhf=35, rhf=35),
      release=P(READY, pitch=25, dy=-3, lsf=-75, lsa=10, le=5, rsf=-40, re=30, hy=-55, hp=15),
      follow=P(READY, pitch=15, lsf=-60, le=20, rsf=-20, hy=-40),
      frames=12, freeze=2, throw_at=3)
throw("AnimLancerCutsine",
      wind=P(READY, pitch=-16, sy=-40, yaw=-12, dy=-4, lsf=-70, lsa=60, le=245, rsf=90, rsa=25, re=0, lhf=-25, lk=20, rhf=30,
             rk=20, hy=-30),
      release=P(READY, pitch=26, sy=40, lsf=135, lsa=10, le=0, rsf=-45, re=30, lhf=38, lk=10, rhf=-30, rk=55),
      follow=P(READY, pitch=32, sp=15, sy=40, lsf=60, le=10, rsf=-55, re=70, lhf=34, lk=20, rhf=-50, rk=90),
      frames=26, freeze=9, throw_at=12)

# ------------------------------------------------------------------------------------------ catches and pick-ups
REACH = P(READY, dy=1.5, lsf=160, rsf=155, le=15, re=20, lsa=40, rsa=40, hp=-25, lft=-20, rft=-20, lk=5, rk=5)
CRADLE = P(READY, dy=-3, pitch=12, lsf=55, rsf=60, le=95, re=95, lsa=8, rsa=8, lk=30, rk=30, lhf=20, rhf=20)


def catch(name, catch_at, keys, frames, file="0-balle", running=False, fx=None):
    if running:
        keys = [(f, legs_run(f, p), *e) for f, p, *e in keys]
    anim(name, file, frames, keys, labels=[(catch_at, "CatchBall"), (fx if fx is not None else catch_at, "Fx")],
         ball=(catch_at, frames), mood=[(catch_at, catch_at + 5, "joy")])


catch("AnimReception", 11, [(0, READY), (6, REACH, "in"), (11, P(REACH, lsf=110, rsf=110, le=60, re=60, hp=-10)),
                            (14, CRADLE, "out"), (17, P(CRADLE, dy=-1, pitch=8, lk=15, rk=15))], 18)
catch("AnimReceptionStatique", 5, [(0, READY), (3, P(READY, lsf=75, rsf=75, le=25, re=25, lsa=15, rsa=15)),
                                   (5, P(CRADLE, dy=-1.5)), (8, CRADLE), (11, P(CRADLE, dy=-0.5, pitch=6))], 12)
for side, s in (("D", 1), ("G", -1)):
    dip = P(STAND, pitch=30, roll=-18 * s, sr=-12 * s, dy=-8, lsf=55, lsa=30 * s + 10, le=10, rsf=10, rsa=35, hy=15 * s)
    catch("AnimRamassageCourse" + side, 5, [(0, P(STAND, pitch=14)), (4, dip, "out"), (5, dip), (8, P(STAND, pitch=16,
          lsf=50, le=90, lsa=10)), (11, P(STAND, pitch=14, lsf=40, le=90))], 12, running=True)
BEND = P(READY, dy=-11, pitch=48, sp=18, lsf=62, rsf=62, le=8, re=8, lsa=8, rsa=8, lhf=45, rhf=45, lk=55, rk=55, hp=-20)
catch("AnimRamassage", 7, [(0, READY), (5, BEND, "out"), (7, P(BEND, lsf=55, rsf=55)), (11, CRADLE),
                           (15, P(CRADLE, dy=-1, pitch=6))], 16)
SQUAT = P(READY, dy=-15, pitch=22, lhf=80, rhf=75, lk=115, rk=110, lft=30, rft=30, lsf=45, rsf=50, le=10, re=10, hp=-10)
catch("AnimRamassageFixe", 8, [(0, READY), (6, SQUAT, "out"), (8, SQUAT), (12, CRADLE), (15, P(CRADLE, dy=-1))], 16)
reachback = P(STAND, pitch=20, sy=45, yaw=15, dy=-7, lsf=-55, lsa=20, le=5, rsf=40, rsa=25, hy=55)
catch("AnimRamassageArriereCourseD", 6, [(0, P(STAND, pitch=14)), (4, reachback, "out"), (6, reachback),
                                         (9, P(STAND, pitch=16, lsf=40, le=90)), (11, P(STAND, pitch=14, lsf=40, le=90))],
      12, running=True)
anim("AnimReceptionEndCutsine", "0-balle", 14,
     [(0, P(CRADLE, dy=-6, lk=50, rk=50, lhf=35, rhf=35)), (6, P(CRADLE, dy=1.5, pitch=0), "out"), (13, CRADLE)],
     ball=(0, 14), mood="joy")

# ------------------------------------------------------------------------------------------ hits, falls, states
RECOIL = P(STAND, pitch=-22, sp=-15, hp=-28, dy=1, lsf=40, rsf=40, lsa=65, rsa=65, le=30, re=30, lhf=15, rhf=-10)
KO_BACK = P(STAND, pitch=-86, dy=-29, hp=-8, hr=12, lsf=-10, rsf=-5, lsa=70, rsa=60, le=20, re=40, lhf=18, rhf=35,
            lk=25, rk=50, lha=10, rha=14)
KO_FACE = P(STAND, pitch=86, dy=-29, hp=-30, hr=-10, lsf=150, rsf=165, lsa=45, rsa=35, le=20, re=10, lhf=8, rhf=4,
            lk=8, rk=22, lha=10, rha=14, lft=-30, rft=-30)
TOPPLE_FWD = P(STAND, pitch=45, dy=-8, sp=20, hp=-25, lsf=90, rsf=100, lsa=40, rsa=40, le=10, re=10, lhf=-30, rhf=0,
               lk=30, rk=10)

anim("AnimHit", "0-contact", 16, [(0, READY), (2, RECOIL, "out"), (6, P(RECOIL, pitch=-8, dx=-2, lhf=-20, rhf=20,
     lsa=45, rsa=50)), (10, P(READY, pitch=10, dy=-5, hp=15, lsf=30, rsf=30)), (15, P(READY, pitch=6))],
     labels=[(2, "ThrowBall"), (3, "Fx")], ball=(0, 2), mood=[(2, 16, "hurt")])
anim("AnimHitFace", "0-contact", 20, [(0, READY), (2, RECOIL, "out"), (6, P(RECOIL, pitch=-55, dy=-12, lhf=45, rhf=60,
     lk=10, rk=10), "in"), (10, KO_BACK, "out"), (12, P(KO_BACK, dy=-27, hp=-20, lhf=30, rhf=45)), (19, KO_BACK)],
     labels=[(3, "ThrowBall"), (10, "Fx")], ball=(0, 3), mood=[(2, 20, "hurt")])
anim("AnimHitDos", "0-contact", 20, [(0, READY), (2, P(STAND, pitch=25, sp=20, hp=25, dy=1, lsf=-40, rsf=-40, lsa=50,
     rsa=50), "out"), (6, TOPPLE_FWD, "in"), (10, KO_FACE, "out"), (12, P(KO_FACE, dy=-27, hp=10)), (19, KO_FACE)],
     labels=[(3, "ThrowBall"), (10, "Fx")], ball=(0, 3), mood=[(2, 20, "hurt")])
anim("AnimStatiqueKoDos", "0-etat", 40, [(0, KO_BACK), (20, P(KO_BACK, dy=-28.4, lsa=74, hp=-5))], loop=True, mood="hurt")
anim("AnimStatiqueKoFace", "0-etat", 40, [(0, KO_FACE), (20, P(KO_FACE, dy=-28.4, rsf=160, hr=-14))], loop=True,
     mood="hurt")
anim("AnimContactSol", "0-contact", 18,
     [(0, READY), (4, P(READY, dy=-9, pitch=30, lk=70, rk=70, lhf=50, rhf=50, lsf=-50, rsf=-50, le=30, re=30), "out"),
      (7, P(STAND, dy=9, pitch=-5, lsf=170, rsf=170, lsa=30, rsa=30, le=40, re=40, lk=40, rk=40, lhf=25, rhf=25), "in"),
      (9, P(READY, dy=-12, pitch=50, sp=20, lsf=85, rsf=85, le=5, re=5, lhf=70, rhf=70, lk=100, rk=100, lft=30, rft=30)),
      (13, P(READY, dy=-10, pitch=40, lsf=80, rsf=80)), (17, READY)],
     labels=[(9, "Fx")], mood=[(5, 12, "shout")])
STUN = P(STAND, pitch=6, dy=-1.5, lsa=28, rsa=28, le=35, re=35, lsf=10, rsf=10, lk=10, rk=10, lhf=5, rhf=5)
anim("AnimEtourdi", "0-etat", 28, [(0, P(STUN, roll=6, sr=4, hr=14, hp=8, dx=1.5)), (7, P(STUN, hp=-6, hy=18)),
                                   (14, P(STUN, roll=-6, sr=-4, hr=-14, hp=8, dx=-1.5)), (21, P(STUN, hp=-6, hy=-18))],
     loop=True, mood="hurt")
HANDS_HEAD = P(STUN, pitch=14, sp=8, lsf=140, rsf=140, lsa=40, rsa=40, le=130, re=130, hp=12)
anim("AnimEtourdiBis", "0-etat", 32, [(0, P(HANDS_HEAD, roll=4, hr=8)), (16, P(HANDS_HEAD, roll=-4, hr=-8, dy=-3))],
     loop=True, mood="hurt")
KNEEL = P(READY, dy=-14, pitch=25, lhf=85, lk=90, rhf=-20, rk=120, rft=40, lsf=40, rsf=20, le=40, re=40, hp=-5)
anim("AnimRelever", "0-etat", 26, [(0, KO_FACE), (6, P(KO_FACE, pitch=60, dy=-24, lsf=80, rsf=80, le=10, re=10, hp=-10),
     "out"), (12, P(KNEEL, pitch=45, dy=-18), "io"), (18, KNEEL), (25, READY)], mood=[(0, 12, "hurt")])
SIT = P(STAND, pitch=-30, dy=-27, lhf=85, rhf=80, lk=40, rk=50, lsf=-40, rsf=-40, lsa=25, rsa=25, le=10, re=10, hp=12)
anim("AnimReleverDos", "0-etat", 26, [(0, KO_BACK), (7, SIT, "out"), (13, KNEEL), (19, P(KNEEL, dy=-6, rk=40, rhf=10)),
                                       (25, READY)], mood=[(0, 10, "hurt")])

# ------------------------------------------------------------------------------------------ fights
CROUCH = P(READY, dy=-7, pitch=24, lhf=30, rhf=30, lk=55, rk=55, lft=15, rft=15, lsf=-45, rsf=-45, le=45, re=45)
LUNGE = P(STAND, dy=-3, dz=12, pitch=58, sp=8, hp=-30, lsf=105, rsf=100, le=10, re=15, lsa=25, rsa=25,
          lhf=-10, lk=15, rhf=-65, rk=5, rft=-30)


def fight(name, keys, frames, labels, mood=None):
    anim(name, "0-contact", frames, keys, labels=labels, mood=mood or [(3, frames - 4, "shout")])


fight("AnimTacleOk", [(0, READY), (4, CROUCH, "out"), (6, CROUCH, "in"), (8, LUNGE, "out"),
                      (11, P(LUNGE, dz=14, dy=-8, pitch=45, lk=40, rhf=-30, rk=60)), (15, P(CROUCH, dz=8, lsf=30, rsf=30)),
                      (19, P(READY, dz=4))], 20,
      [(5, "Freeze"), (8, "Strike"), (8, "Sound"), (9, "Fx")])
fight("AnimTacleCutScene", [(0, READY), (5, P(CROUCH, dy=-9, pitch=30), "out"), (10, P(CROUCH, dy=-9, pitch=30), "in"),
                            (12, P(LUNGE, dz=18, dy=2), "out"), (16, P(LUNGE, dz=20, dy=-10, pitch=50)),
                            (21, P(CROUCH, dz=12)), (25, P(READY, dz=6))], 26,
      [(6, "Freeze"), (12, "Strike"), (12, "Sound"), (13, "Fx")])
SHOULDER = P(READY, yaw=38, pitch=26, dz=7, sy=10, lsf=25, lsa=15, le=100, rsf=-30, rsa=30, re=60, lhf=30, lk=20,
             rhf=-30, rk=35, hp=-10)
fight("AnimTamponFace", [(0, READY), (4, P(READY, yaw=-28, sy=-18, pitch=-4, dz=-3, lsf=-30, rsf=40, le=60, re=60),
                                      "out"), (6, P(READY, yaw=-30, sy=-20, pitch=-2, dz=-3), "in"), (8, SHOULDER, "out"),
                         (11, P(SHOULDER, dz=9, yaw=30)), (17, READY)], 18,
      [(5, "Freeze"), (8, "Strike"), (8, "Sound"), (8, "Fx")])
fight("AnimTamponFaceAnticipe", [(0, READY), (5, P(READY, dy=-6, pitch=20, lsf=60, rsf=60, lsa=70, rsa=70, le=30, re=30,
                                                   lk=45, rk=45, lhf=30, rhf=30, hp=-15), "out"),
                                 (15, P(READY, dy=-7, pitch=24, lsf=65, rsf=65, lsa=75, rsa=75, le=25, re=25, lk=50, rk=50,
                                        lhf=32, rhf=32, hp=-18))], 16, [])
fight("AnimTamponDos", [(0, READY), (4, P(READY, pitch=38, dy=-5, lsf=40, rsf=40, le=60, re=60, lk=40, rk=40, lhf=35,
                                          rhf=35, hy=30), "out"), (6, P(READY, pitch=40, dy=-6, hy=35), "in"),
                        (8, P(STAND, pitch=55, dy=-2, sp=10, lsf=70, rsf=70, le=20, re=20, lhf=30, lk=25, rhf=-85, rk=0,
                              rft=-40, hy=40), "out"), (12, P(READY, pitch=30, rhf=-40, rk=60)), (17, READY)], 18,
      [(5, "Freeze"), (8, "Strike"), (8, "Sound"), (8, "Fx")])
HOP = P(STAND, dy=8, dx=-9, roll=-24, sr=-10, pitch=-26, sp=-12, lhf=55, lk=85, rhf=20, rk=100, lsf=150, lsa=60,
        rsf=40, rsa=95, le=20, re=30, hr=15, hy=-20, hp=-10)
anim("AnimEsquive", "0-contact", 16, [(0, P(STAND, pitch=12)), (3, P(CROUCH, dx=2, roll=8, lsf=0, rsf=0), "out"),
                                      (5, HOP, "out"), (7, P(HOP, dy=7, dx=-12, roll=-16)),
                                      (10, P(READY, dx=-10, dy=-5, roll=-6, lk=40, rk=40)), (15, P(READY, dx=-4))],
     labels=[(3, "Fx"), (5, "Freeze")], mood=[(3, 12, "joy")])
anim("AnimEsquiveRatee", "0-contact", 18, [(0, P(STAND, pitch=12)), (3, P(CROUCH, dx=2, roll=8, lsf=0, rsf=0), "out"),
                                           (6, P(HOP, dy=4, dx=-5, roll=-10), "out"),
                                           (9, P(STAND, pitch=30, dx=-3, roll=12, lsf=150, rsf=60, lsa=80, rsa=90, le=10,
                                                 lhf=-20, rhf=40, rk=60, hp=-20)),
                                           (13, P(TOPPLE_FWD, pitch=25, dy=-4)), (17, P(READY, pitch=14))],
     mood=[(7, 18, "hurt")])
anim("AnimEsquiveCutScene", "0-contact", 22, [(0, P(STAND, pitch=12)), (3, P(CROUCH, dx=2, roll=8, lsf=0, rsf=0), "out"),
                                              (6, P(HOP, dy=14, dx=-12, roll=-30), "out"),
                                              (11, P(HOP, dy=12, dx=-16, roll=-22), "in"),
                                              (14, P(READY, dx=-16, dy=-6, roll=-8, lk=50, rk=50)),
                                              (21, P(READY, dx=-10))],
     labels=[(3, "Fx"), (6, "Freeze"), (12, "Strike")], mood=[(3, 16, "joy")])
STEP_BACK_A = P(STAND, pitch=-6, lhf=-25, lk=20, rhf=15, rk=10, lsf=20, rsf=-20, dy=-1)
anim("AnimReplace", "0-deplacement", 14, [(0, READY), (2, STEP_BACK_A), (6, mirror(STEP_BACK_A)), (10, STEP_BACK_A),
                                          (13, READY)], labels=[(2, "MoveBegin")])

# ------------------------------------------------------------------------------------------ celebrations
# one fist pumped forward and up, the other arm flung high: with a head this big, two arms raised
# straight up would hide behind it and, in profile, cover the face
V_ARMS = P(STAND, lsf=92, lsa=26, le=75, rsf=165, rsa=40, re=10, hp=-18, sp=-6, dy=0)
anim("AnimTouchdown", "0-balle", 26,
     [(0, P(STAND, pitch=12, lsf=60, le=80)), (3, P(READY, dy=-6, lsf=120, le=40, lk=45, rk=45), "out"),
      (6, P(STAND, dy=10, lsf=175, le=5, lsa=10, rsf=40, hp=-20, lk=40, rk=60, lhf=30, rhf=10), "in"),
      (9, P(READY, dy=-5, pitch=35, lsf=45, le=5, lsa=10, rsf=-20, lk=40, rk=40)),
      (14, V_ARMS, "out"), (18, P(V_ARMS, dy=3, lk=30, rk=30, lhf=20, rhf=10)), (25, V_ARMS)],
     labels=[(3, "MoveEnd"), (9, "Fx")], ball=(0, 9), mood=[(8, 26, "joy")])
anim("AnimTouchdownCutsine", "0-balle", 36,
     [(0, P(STAND, lsf=60, le=80)), (6, P(READY, dy=-8, lsf=130, le=40, lk=60, rk=60), "out"),
      (10, P(STAND, dy=14, lsf=178, le=5, rsf=160, rsa=40, hp=-25, lk=50, rk=70, lhf=40, rhf=20), "in"),
      (14, P(READY, dy=-6, pitch=40, lsf=40, le=5)),
      (20, P(V_ARMS, yaw=20)), (26, P(V_ARMS, yaw=-20, dy=3)), (35, V_ARMS)],
     labels=[(4, "MoveEnd"), (14, "Fx")], ball=(0, 14), mood=[(12, 36, "joy")])
anim("AnimBerzerk", "0-etat", 26,
     [(0, READY), (5, P(READY, dy=-9, pitch=35, sp=20, lsf=40, rsf=40, le=120, re=120, lk=60, rk=60, hp=20), "out"),
      (10, P(STAND, dy=2, pitch=-12, sp=-10, lsf=110, rsf=110, lsa=80, rsa=80, le=60, re=60, lha=14, rha=14, hp=-25)),
      (13, P(STAND, dy=1, pitch=-10, lsf=120, rsf=100, lsa=85, rsa=75, le=55, re=65, lha=14, rha=14, hp=-28, dx=1)),
      (16, P(STAND, dy=2, pitch=-12, lsf=100, rsf=120, lsa=75, rsa=85, le=65, re=55, lha=14, rha=14, hp=-25, dx=-1)),
      (25, P(READY, pitch=16, sp=10, lsa=40, rsa=40, le=70, re=70))],
     mood=[(3, 26, "shout")])
FEVER_A = P(STAND, roll=8, sr=8, dx=2, lsf=160, lsa=40, le=0, rsf=-10, rsa=30, re=90, rha=12, rhf=10, rk=20, hp=-10, hr=-10)
FEVER_B = P(STAND, roll=-4, sr=-6, dx=-1, lsf=30, lsa=70, le=20, rsf=40, re=100, lk=10, rk=5, hp=10, hr=10)
anim("AnimBerzerkNightFever", "0-etat", 32, [(0, FEVER_A), (8, FEVER_B), (16, FEVER_A), (24, P(FEVER_B, yaw=-15))],
     loop=True, mood="joy")
DANCE_A = P(STAND, dy=2, lsf=170, lsa=50, le=20, rsf=20, rsa=60, re=90, lhf=-5, rhf=50, rk=90, hp=-10)
DANCE_B = P(STAND, dy=-2, lk=15, rk=15, lsf=60, rsf=60, lsa=90, rsa=90, le=60, re=60)
anim("AnimDance", "0-etat", 32, [(0, DANCE_A), (8, DANCE_B), (16, mirror(DANCE_A)), (24, DANCE_B)], loop=True, mood="joy")

# ------------------------------------------------------------------------------------------ still poses for cut scenes
POSES = {
    "AnimStatiquePos01": P(STAND, lsa=45, rsa=45, le=115, re=115, lsf=-15, rsf=-15, sp=-6, hp=-6, lha=8, rha=8),
    "AnimStatiquePos02": P(STAND, lsf=95, lsa=5, le=0, rsf=-5, re=30, sy=-15, hp=-5, lhf=15, lk=10),
    "AnimStatiquePos03": P(STAND, lsf=55, le=120, lsa=30, rsf=55, re=120, rsa=30, sp=-4, hy=-20, rhf=8),
    "AnimStatiquePos04": P(STAND, lsf=160, lsa=20, le=35, rsf=20, re=80, dy=0, hp=-12, lha=6, rha=6),
    "AnimStatiquePos05": P(STAND, lsa=88, rsa=88, le=125, re=125, lsf=10, rsf=10, lha=12, rha=12, dy=-2, lk=10, rk=10),
    "AnimStatiquePos06": P(STAND, lsf=30, lsa=25, le=95, rsf=-10, rsa=25, sy=10, hp=-4, rhf=10, rk=15),
    "AnimStatiquePos07": P(READY, dy=-8, pitch=26, lk=55, rk=55, lhf=35, rhf=35, lsf=40, rsf=40, le=60, re=60),
    "AnimStatiquePos08": P(STAND, rsf=150, rsa=40, re=40, lsf=0, sy=8, hr=8),
    "AnimStatiquePos09": P(STAND, lsf=100, le=145, lsa=10, rsf=55, re=125, rsa=25, hp=10, hy=-12, hr=10),
    "AnimStatiquePos10": P(V_ARMS, dy=4, lk=50, rk=60, lhf=30, rhf=10, lft=-10, rft=-20),
    "AnimStatiquePos11": P(STAND, pitch=40, sp=15, hp=15, lsf=-20, rsf=60, re=110, rsa=5, lhf=-10, rhf=10),
    "AnimStatiquePos12": P(STAND, lsf=130, lsa=20, le=140, rsa=40, re=110, rsf=-10, hy=-15, hp=-8, lhf=10, lk=5),
    "AnimStatiqueDef04": P(READY, dy=-6, pitch=16, lsf=80, rsf=75, lsa=10, rsa=10, le=110, re=110, lk=40, rk=40, lhf=25,
                           rhf=25, lha=12, rha=12),
}
for name, pose in POSES.items():
    anim(name, "0-etat", 30, [(0, pose), (15, P(pose, dy=pose.get("dy", 0) - 0.7, hp=pose.get("hp", 0) - 2))], loop=True,
         ball=None,
         mood="joy" if name in ("AnimStatiquePos04", "AnimStatiquePos08", "AnimStatiquePos10") else
         ("shout" if name == "AnimStatiqueDef04" else "calm"))
