#!/usr/bin/env python3
"""Writes the runner's clips, its controller (Runner.controller.json) and the shop's celebration
previews (Celebrations.controller.json) into this folder.

Poses are built on the humanoid rig with its own forward kinematics (the same bone offsets and
Euler order the engine uses), so that:
- a pose on the ground sets the hips just high enough for the lower sole to touch the floor,
- an arm reaches for a point (a two-bone solve): the hand on the ball, on the rim,
- the ball sits where the hand holds it, or on its own path (a dribble bounces on the floor),
  written in the hips' space, where the ball holder "basketball" lives.

Every clip keys the same bones, the ball holder's place and whether it shows, so a state never
inherits a limb from the state before it (the animator holds what a clip does not key). Run it
again after changing a pose: python3 make_runner_clips.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RIG = json.load(open(os.path.join(HERE, "..", "rigs", "humanoid.rig.json")))
BONE_OF = {b["name"][len("mixamorig:"):]: b for b in RIG["bones"]}

BONES = ["Hips", "Spine", "Spine1", "Neck", "Head", "LeftUpLeg", "LeftLeg", "LeftFoot", "RightUpLeg", "RightLeg",
         "RightFoot", "LeftArm", "LeftForeArm", "RightArm", "RightForeArm"]

BALL_RADIUS = 0.15  # the runner's ball is 0.3 across, in the model's units
# The sole of a shoe in its foot's space: heel and toe corners (the shoe the humanoid wears).
SOLE = [(x, -0.105, z) for x in (-0.07, 0.07) for z in (-0.07, 0.21)]
HAND_CENTER = 0.05  # the hand's middle, along the hand bone
UPPER_ARM, FOREARM = 0.27, 0.25 + HAND_CENTER

# Where the rim is, in the model's units, when the runner hangs on it. The jump carries the runner
# to the hoop's aim point (2.35 below the rim and 0.55 short of it); a ground jump turns the model
# 30 degrees left, which puts the rim ahead and to the right. A mid-sized model (step 2) is the
# one measured; the smaller reach a little short of it and the bigger over it.
MID_SCALE = 1.1 * 1.06
RIM_AIR = (0.0, 2.35 / MID_SCALE, 0.55 / MID_SCALE)
RIM_GROUND = (0.55 * math.sin(math.radians(30)) / MID_SCALE, 2.35 / MID_SCALE,
              0.55 * math.cos(math.radians(30)) / MID_SCALE)


# --- Vectors, rotations and Euler angles (x, then y and z as the engine composes them) -----------

def add(a, b): return tuple(x + y for x, y in zip(a, b))
def sub(a, b): return tuple(x - y for x, y in zip(a, b))
def mul(a, s): return tuple(x * s for x in a)
def dot(a, b): return sum(x * y for x, y in zip(a, b))
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def norm(a): return math.sqrt(dot(a, a))
def unit(a):
    n = norm(a)
    return mul(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)
def lerp(a, b, t): return tuple(x + (y - x) * t for x, y in zip(a, b))


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def rot_x(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def euler(e):
    """Euler degrees [x, y, z] to a matrix: z applies first, then x, then y."""
    return mat_mul(rot_y(e[1]), mat_mul(rot_x(e[0]), rot_z(e[2])))


def to_euler(m):
    """The inverse of euler(), in degrees."""
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [round(x, 2), round(y, 2), round(z, 2)]


# --- Poses --------------------------------------------------------------------------------------

class Pose:
    """Hips position and rotation, each keyed bone's Euler angles, and the ball."""

    def __init__(self, **bones):
        self.hips = [0.0, 1.0, 0.0]
        self.rot = {b: [0.0, 0.0, 0.0] for b in BONES}
        self.rot.update({"LeftArm": [0, 0, 74], "LeftForeArm": [0, 20, 0], "RightArm": [0, 0, -74],
                         "RightForeArm": [0, -20, 0]})
        for k, v in bones.items():
            self.rot[k] = list(v)
        self.ball = [0.3, -0.05, 0.38]  # in the hips' space
        self.ball_on = True

    def copy(self):
        p = Pose()
        p.hips = list(self.hips)
        p.rot = {k: list(v) for k, v in self.rot.items()}
        p.ball = list(self.ball)
        p.ball_on = self.ball_on
        return p

    def set(self, **bones):
        p = self.copy()
        for k, v in bones.items():
            p.rot[k] = list(v)
        return p

    # Forward kinematics in the model's space (the model's own origin on the floor).
    def world(self):
        out = {}
        for b in RIG["bones"]:
            name = b["name"][len("mixamorig:"):]
            local_pos = tuple(b.get("position", [0, 0, 0]))
            local_rot = euler(self.rot[name]) if name in self.rot else euler(b.get("rotation", [0, 0, 0]))
            if name == "Hips":
                out[name] = (tuple(self.hips), local_rot)
                continue
            ppos, prot = out[b["parent"][len("mixamorig:"):]]
            out[name] = (add(ppos, mat_vec(prot, local_pos)), mat_mul(prot, local_rot))
        return out

    def hand(self, side):
        pos, rot = self.world()[side + "Hand"]
        return add(pos, mat_vec(rot, (HAND_CENTER if side == "Right" else -HAND_CENTER, 0, 0)))

    def soles(self):
        w = self.world()
        pts = []
        for foot in ("LeftFoot", "RightFoot"):
            pos, rot = w[foot]
            pts += [add(pos, mat_vec(rot, p)) for p in SOLE]
        return pts

    def ground(self, lift=0.0):
        """The hips as high as lets the lower sole touch the floor, plus `lift`."""
        p = self.copy()
        low = min(q[1] for q in p.soles())
        p.hips[1] += -low + lift
        return p

    def at(self, hips=None, dx=0.0, dy=0.0, dz=0.0):
        p = self.copy()
        if hips is not None:
            p.hips = list(hips)
        p.hips = [p.hips[0] + dx, p.hips[1] + dy, p.hips[2] + dz]
        return p

    def reach(self, side, target, pole=None):
        """Turns `side`'s arm so the hand's middle is at `target` (model space)."""
        p = self.copy()
        w = p.world()
        s = 1.0 if side == "Right" else -1.0
        shoulder_pos = w[side + "Arm"][0]
        parent_rot = w[side + "Shoulder"][1]
        if pole is None:
            pole = (0.4 * s, -0.6, -0.6)  # elbows out, down and back
        d = sub(target, shoulder_pos)
        dist = max(0.08, min(norm(d), UPPER_ARM + FOREARM - 0.002))
        u = unit(d)
        cos_a = (UPPER_ARM ** 2 + dist ** 2 - FOREARM ** 2) / (2 * UPPER_ARM * dist)
        alpha = math.acos(max(-1.0, min(1.0, cos_a)))
        pp = unit(sub(pole, mul(u, dot(pole, u))))
        a = add(mul(u, math.cos(alpha)), mul(pp, math.sin(alpha)))
        elbow = add(shoulder_pos, mul(a, UPPER_ARM))
        b = unit(sub(add(shoulder_pos, mul(u, dist)), elbow))
        n = cross(a, b)
        if norm(n) < 1e-6:
            n = cross(a, pp)
        n = unit(n)
        y = mul(cross(n, a), s)
        x = mul(a, s)
        world_arm = [[x[i], y[i], n[i]] for i in range(3)]
        p.rot[side + "Arm"] = to_euler(mat_mul(transpose(parent_rot), world_arm))
        bend = math.degrees(math.acos(max(-1.0, min(1.0, dot(a, b)))))
        p.rot[side + "ForeArm"] = [0.0, 0.0, round(bend, 2)]
        return p

    def ball_at(self, target):
        """The ball's middle at `target` (model space)."""
        p = self.copy()
        hpos, hrot = p.world()["Hips"]
        p.ball = [round(v, 4) for v in mat_vec(transpose(hrot), sub(target, hpos))]
        return p

    def ball_model(self):
        hpos, hrot = self.world()["Hips"]
        return add(hpos, mat_vec(hrot, tuple(self.ball)))

    def palm(self, side, target, offset=(0.0, BALL_RADIUS + 0.04, 0.0)):
        """The hand on the ball: it reaches for `target` + `offset` and the ball's middle sits
        `offset` back from where the hand gets to, so a ball out of reach stays in the hand."""
        p = self.reach(side, add(target, offset))
        return p.ball_at(sub(p.hand(side), offset))

    def hold(self, target, apart=BALL_RADIUS + 0.035):
        """Both hands either side of the ball, its middle at `target` (or between the hands,
        where they get to)."""
        p = self.reach("Right", add(target, (apart, 0.02, 0)), pole=(0.5, -0.6, -0.3))
        p = p.reach("Left", add(target, (-apart, 0.02, 0)), pole=(-0.5, -0.6, -0.3))
        mid = mul(add(p.hand("Right"), p.hand("Left")), 0.5)
        return p.ball_at(sub(mid, (0, 0.02, 0)))

    def hide_ball(self):
        p = self.copy()
        p.ball_on = False
        return p


STAND = Pose()


def curves_of(keys):
    """keys: [(time, Pose)]. One curve per bone and property, the ball's place and its flag."""
    def r(v): return [round(x, 4) for x in v]
    out = [{"target": "mixamorig:Hips", "property": "position", "keys": [[t] + r(p.hips) for t, p in keys]}]
    for b in BONES:
        out.append({"target": "mixamorig:" + b, "property": "rotation",
                    "keys": [[t] + r(p.rot[b]) for t, p in keys]})
    out.append({"target": "basketball", "property": "position", "keys": [[t] + r(p.ball) for t, p in keys]})
    flags = []
    for t, p in keys:
        if not flags or flags[-1][1] != int(p.ball_on):
            flags.append([t, int(p.ball_on)])
    out.append({"target": "basketball", "property": "active", "keys": flags})
    return out


def clip(name, length, keys, loop=False, events=()):
    keys = [(round(t, 4), p) for t, p in keys]
    return {"name": name, "length": length, "loop": loop, "curves": curves_of(keys),
            "events": [{"time": t, "name": n} for t, n in sorted(events, key=lambda e: e[0])]}


# --- Running with the ball ----------------------------------------------------------------------

def stride_pose(f, stride, knee, lean, bounce, arm_swing):
    """One moment f (0..1) of a stride cycle: the left leg forward at 0.25, the right at 0.75."""
    s = math.sin(2 * math.pi * f)
    c = math.cos(2 * math.pi * f)
    lu, ru = -stride * s, stride * s
    # The knee folds while its leg swings forward and stays nearly straight on the floor.
    lk = 6 + knee * max(0.0, c) ** 1.5
    rk = 6 + knee * max(0.0, -c) ** 1.5
    p = STAND.set(Hips=[lean, 7 * s, 0], Spine=[3, 0, 0], Spine1=[2, -9 * s, 0], Head=[-lean * 0.6, 2 * s, 0],
                  LeftUpLeg=[lu, 0, 0], LeftLeg=[lk, 0, 0], LeftFoot=[-(lu + lk) * 0.55 - lean, 0, 0],
                  RightUpLeg=[ru, 0, 0], RightLeg=[rk, 0, 0], RightFoot=[-(ru + rk) * 0.55 - lean, 0, 0],
                  LeftArm=[arm_swing * s, 0, 70], LeftForeArm=[0, 35 + 10 * abs(s), 0],
                  RightArm=[-arm_swing * s, 0, -70], RightForeArm=[0, -35 - 10 * abs(s), 0])
    # Off the floor between strides (the hips rise while both feet pass).
    return p.ground(lift=bounce * abs(c))


def dribble_height(u, top):
    """The ball's middle over one bounce: u 0 in the hand (top), 0.45 on the floor, 1 back up."""
    hit = 0.45
    if u <= hit:
        k = u / hit
        return top + (BALL_RADIUS - top) * (0.35 * k + 0.65 * k * k)  # pushed, then falling faster
    k = (u - hit) / (1 - hit)
    return BALL_RADIUS + (top - BALL_RADIUS) * (1 - (1 - k) ** 2)  # slowing as it rises


def dribble_run(name, cycle, stride, knee, lean, bounce, bounces=1, crossover=False, low=0.0, samples=24):
    """A running cycle that dribbles: `bounces` per cycle, right hand (or hand to hand)."""
    keys, events = [], []
    per = 1.0 / bounces
    contacts = [(n + 0.45) / bounces for n in range(bounces)]
    for f in sorted(set([i / samples for i in range(samples + 1)] + contacts)):
        p = stride_pose(f, stride, knee, lean, bounce, 40)
        if low:
            p = p.at(dy=-low)
            p = p.set(LeftUpLeg=[p.rot["LeftUpLeg"][0] - 25, 0, 0], LeftLeg=[p.rot["LeftLeg"][0] + 35, 0, 0],
                      RightUpLeg=[p.rot["RightUpLeg"][0] - 25, 0, 0], RightLeg=[p.rot["RightLeg"][0] + 35, 0, 0],
                      Spine=[14, 0, 0]).ground(lift=bounce * abs(math.cos(2 * math.pi * f)))
        n = min(int(f / per), bounces - 1)
        u = (f - n * per) / per
        side = "Right" if (not crossover or n % 2 == 0) else "Left"
        sx = 0.33 if side == "Right" else -0.33
        top = 0.86 - low * 0.8
        x = sx
        if crossover:
            # The ball crosses in front from one hand to the other on the way down and up.
            nxt = -sx
            x = sx + (nxt - sx) * (0.5 - 0.5 * math.cos(math.pi * min(1.0, u / 0.9)))
        pos = (x, dribble_height(u, top), 0.34)
        p = p.ball_at(pos)
        # The hand rides the ball near the top and waits above it in between.
        hand_y = max(pos[1], top - 0.06) + BALL_RADIUS + 0.03
        if crossover:
            near = x if u > 0.5 else sx
            hand_x = near if (u < 0.2 or u > 0.8) else sx
        else:
            hand_x = x
        p = p.reach(side, (hand_x, hand_y, 0.33), pole=(0.6 if side == "Right" else -0.6, -0.3, -0.8))
        keys.append((cycle * f, keys[0][1] if f == 1.0 else p))
    for n in range(bounces):
        events.append((round(cycle * (n + 0.45) / bounces, 4), "BounceBall"))
    return clip(name, cycle, keys, loop=True, events=events)


# --- One-off moves ------------------------------------------------------------------------------

CROUCH = STAND.set(Hips=[20, 0, 0], Spine=[14, 0, 0], Head=[-14, 0, 0], LeftUpLeg=[-62, 0, -4], LeftLeg=[95, 0, 0],
                   LeftFoot=[-33, 0, 0], RightUpLeg=[-62, 0, 4], RightLeg=[95, 0, 0], RightFoot=[-33, 0, 0]).ground()
TUCK = STAND.set(Hips=[-5, 0, 0], LeftUpLeg=[-70, 0, -5], LeftLeg=[100, 0, 0], LeftFoot=[20, 0, 0],
                 RightUpLeg=[-20, 0, 5], RightLeg=[60, 0, 0], RightFoot=[20, 0, 0])
CHEST = (0.0, 1.15, 0.32)  # the ball held at the chest, in model space
IDLE_BALL = (0.0, 0.92, 0.3)
STAND_HOLD = STAND.ground().hold(IDLE_BALL)
CROUCH_HOLD = CROUCH.hold((0.0, CROUCH.hips[1] + 0.1, 0.45))


def idle():
    breathe = STAND.set(Spine=[3, 0, 0], Spine1=[3, 0, 0], Head=[-4, 0, 0]).ground()
    keys = [(0.0, STAND_HOLD), (1.0, breathe.hold(add(IDLE_BALL, (0, -0.02, 0)))), (2.0, STAND_HOLD)]
    return clip("RunnerIdle", 2.0, keys, loop=True)


def hang(rim, hands=1):
    """Holding the rim with the right hand (or both), legs hanging, the ball gone through."""
    p = STAND.set(Hips=[6, 0, 0], Spine=[-4, 0, 0], Head=[-12, 0, 0], LeftUpLeg=[-25, 0, -6], LeftLeg=[40, 0, 0],
                  LeftFoot=[25, 0, 0], RightUpLeg=[-10, 0, 6], RightLeg=[30, 0, 0], RightFoot=[25, 0, 0])
    p = p.at(hips=[rim[0] - 0.1, rim[1] - 0.9, rim[2] - 0.12])
    p = p.reach("Right", add(rim, (0.02, 0.02, -0.02)), pole=(0.6, -0.2, -0.8))
    if hands == 2:
        p = p.reach("Left", add(rim, (-0.2, 0.02, -0.05)), pole=(-0.6, -0.2, -0.8))
    else:
        p = p.set(LeftArm=[-20, 0, 50], LeftForeArm=[0, 30, 0])
    return p.ball_at(add(rim, (0.0, -0.35, 0.0))).hide_ball()


def flight_body(lift_y, **bones):
    """A body in the air around hips height lift_y."""
    return TUCK.set(**bones).at(hips=[0, lift_y, 0])


def jump_keys(rim, style):
    """A ground jump at the hoop: gather, take off (StartJump: the runner flies to the hoop in
    0.35 s), the style's move on the way up, the slam through the rim, the hang. The ball shows
    until the slam; the hoop's own ball drops through (or off) from there."""
    keys = [(0.0, STAND_HOLD), (0.15, CROUCH_HOLD)]
    keys += style(rim)
    through = add(rim, (0.0, -0.12, 0.02))
    slam = hang(rim).set(Spine=[12, 0, 0], Head=[-20, 0, 0]).at(dy=0.12)
    keys.append((0.6, slam.reach("Right", add(through, (0, BALL_RADIUS + 0.02, -0.03))).ball_at(through)))
    keys.append((0.66, hang(rim).at(dy=0.02).hide_ball()))
    keys.append((0.7, hang(rim)))
    return keys


def jump(name, rim, style):
    return clip(name, 0.7, jump_keys(rim, style),
                events=[(0.15, "StartJump"), (0.7, "SmashEnded"), (0.7, "OnJumpEnded")])


def up_high(rim, dy=0.45, dz=-0.1):
    return add(rim, (0.0, dy, dz))


def style_one_hand(rim):
    # Off the floor with the ball in both hands, then the right hand takes it high over the rim.
    rise = flight_body(1.1, Hips=[-4, 0, 0]).hold(add(CHEST, (0.05, 0.2, 0.05)))
    top = flight_body(rim[1] - 0.95, Hips=[-8, 0, 0], Spine=[-6, 0, 0]).palm("Right", up_high(rim),
                                                                             offset=(0, -0.14, -0.06))
    return [(0.3, rise), (0.5, top.set(LeftArm=[-30, 0, 20], LeftForeArm=[0, 20, 0]))]


def style_two_hand(rim):
    rise = flight_body(1.1).hold(add(CHEST, (0.0, 0.1, 0.05)))
    top = flight_body(rim[1] - 0.95, Spine=[-8, 0, 0]).hold(up_high(rim, 0.35, -0.15), apart=BALL_RADIUS + 0.03)
    return [(0.3, rise), (0.5, top)]


def style_tomahawk(rim):
    # The ball cocked behind the head in both hands, the back arched, then thrown down.
    rise = flight_body(1.1).hold(add(CHEST, (0.0, 0.25, 0.0)))
    cocked = flight_body(rim[1] - 1.0, Hips=[-10, 0, 0], Spine=[-14, 0, 0], Spine1=[-10, 0, 0], Head=[8, 0, 0],
                         LeftUpLeg=[-20, 0, -5], LeftLeg=[95, 0, 0], RightUpLeg=[-10, 0, 5], RightLeg=[100, 0, 0])
    behind = add((rim[0], rim[1], 0.0), (0.0, 0.1, -0.35))
    return [(0.3, rise), (0.45, cocked.hold(behind, apart=BALL_RADIUS + 0.03)),
            (0.53, cocked.palm("Right", up_high(rim, 0.4, -0.05), offset=(0, 0.05, -0.18)))]


def style_spin(rim):
    # A full turn on the way up, the ball held in at the chest, then the right hand over the rim.
    out = []
    for i, (t, yaw) in enumerate([(0.24, 90), (0.32, 180), (0.4, 270), (0.48, 360)]):
        body = flight_body(1.1 + 0.15 * i, Hips=[0, yaw, 0])
        hips_rot = euler([0, yaw, 0])
        out.append((t, body.hold(add((0, body.hips[1], 0), mat_vec(hips_rot, (0, 0.2, 0.3))))))
    last = flight_body(rim[1] - 0.95, Hips=[-6, 360, 0]).palm("Right", up_high(rim), offset=(0, -0.14, -0.06))
    out.append((0.54, last))
    return out


def style_windmill(rim):
    # The ball swung in a full circle at arm's length: down, back, up and over.
    body = lambda y: flight_body(y, Hips=[-4, 0, 0], Spine=[-4, 0, 0])
    sh = lambda p: p.world()["RightArm"][0]
    out = []
    for t, ang, y in [(0.25, 200, 1.2), (0.33, 260, 1.35), (0.41, 330, 1.5), (0.49, 30, rim[1] - 0.95)]:
        b = body(y)
        centre = sh(b)
        a = math.radians(ang)  # 0 straight up, 90 forward, 180 straight down, 270 behind
        hand = add(centre, (0.12, 0.52 * math.cos(a), 0.52 * math.sin(a)))
        ball = add(hand, mul(unit(sub(hand, centre)), BALL_RADIUS + 0.03))
        out.append((t, b.reach("Right", hand, pole=(1.0, 0.0, 0.0)).ball_at(ball)))
    out.append((0.54, body(rim[1] - 0.95).palm("Right", up_high(rim), offset=(0, -0.14, -0.06))))
    return out


def style_between_legs(rim):
    # The right leg kicks up and the ball goes under it from the right hand to the left, then up.
    legs = dict(RightUpLeg=[-85, 0, 10], RightLeg=[60, 0, 0], LeftUpLeg=[-10, 0, -5], LeftLeg=[50, 0, 0])
    b1 = flight_body(1.25, Spine=[18, 0, 0], **legs)
    under = add(b1.world()["RightUpLeg"][0], (0.05, -0.32, 0.2))
    p1 = b1.palm("Right", add(under, (0.2, 0.05, 0.0)), offset=(0.1, 0.12, 0)).ball_at(add(under, (0.18, 0.0, 0.0)))
    b2 = flight_body(1.35, Spine=[18, 0, 0], **legs)
    p2 = b2.palm("Left", add(under, (-0.22, 0.02, 0.0)), offset=(-0.1, 0.12, 0)).set(RightArm=[0, 0, -40])
    top = flight_body(rim[1] - 0.95, Spine=[-6, 0, 0]).palm("Right", up_high(rim), offset=(0, -0.14, -0.06))
    return [(0.28, p1), (0.38, p2), (0.52, top)]


STYLES = {  # clip name: (style, the celebration's own name)
    "RunnerDunkTomahawk": (style_tomahawk, "Tomahawk"),
    "RunnerDunkOneHand": (style_one_hand, "One-Hand Slam"),
    "RunnerDunkTwoHand": (style_two_hand, "Two-Hand Jam"),
    "RunnerDunkSpin": (style_spin, "360 Spin"),
    "RunnerDunkWindmill": (style_windmill, "Windmill"),
    "RunnerDunkBetweenLegs": (style_between_legs, "Between the Legs"),
}
# The ground jump of each Fake state.
FAKE_CLIPS = ["RunnerDunkTomahawk", "RunnerDunkOneHand", "RunnerDunkTwoHand", "RunnerDunkSpin",
              "RunnerDunkWindmill", "RunnerDunkBetweenLegs"]
# The shop's celebrations in their order (the saved choice); each is the ground jump it buys:
# celebration 0 jumps with Fake_1, 1 with Fake_2, 2 with Fake_3, 3 with Fake_4, 4 with Fake_0, 5 with Fake_5.
CELEBRATION_FAKE = [1, 2, 3, 4, 0, 5]


# The shop's preview jumps in place at a rim this high over its floor (in the model's units).
RIM_PREVIEW = (0.1, 2.55, 0.4)


def celebration(index):
    """The shop's preview of a celebration: its dunk done in place, the landing, a short stand."""
    clip_name = FAKE_CLIPS[CELEBRATION_FAKE[index]]
    keys = jump_keys(RIM_PREVIEW, STYLES[clip_name][0])
    falling = TUCK.set(LeftUpLeg=[-25, 0, -6], LeftLeg=[35, 0, 0], RightUpLeg=[-20, 0, 6], RightLeg=[35, 0, 0],
                       LeftArm=[-30, 0, 30], RightArm=[-30, 0, -30]).ground(lift=0.35).hide_ball()
    keys += [(0.88, falling), (1.05, CROUCH_HOLD), (1.6, STAND_HOLD)]
    return clip("Celebration%d" % index, 1.6, keys, loop=True)


def drop():
    rim = RIM_GROUND
    falling = STAND.set(Hips=[4, 0, 0], LeftUpLeg=[-15, 0, -6], LeftLeg=[25, 0, 0], LeftFoot=[10, 0, 0],
                        RightUpLeg=[-5, 0, 6], RightLeg=[20, 0, 0], RightFoot=[10, 0, 0],
                        LeftArm=[-30, 0, 20], RightArm=[-30, 0, -20], LeftForeArm=[0, 20, 0],
                        RightForeArm=[0, -20, 0]).ground(lift=0.25).hide_ball()
    landed = CROUCH.set(LeftArm=[-40, 0, 50], RightArm=[-40, 0, -50]).hold((0.0, CROUCH.hips[1] + 0.05, 0.5))
    keys = [(0.0, hang(rim)), (0.2, falling), (0.35, landed), (0.6, STAND_HOLD)]
    return clip("RunnerDrop", 0.6, keys, events=[(0.6, "DropedDown")])


def smash():
    return clip("RunnerSmash", 0.5, [(0.0, hang(RIM_GROUND)), (0.25, hang(RIM_GROUND, hands=2)),
                                     (0.5, hang(RIM_GROUND))],
                events=[(0.1, "OpenBallConfetti"), (0.5, "DropCharFromHoop")])


def air_dunk():
    rim = RIM_AIR
    fly = flight().palm("Right", add(CHEST, (0.2, 0.6, 0.3)), offset=(0, -0.12, -0.08))
    reach = flight_body(rim[1] - 0.95, Spine=[-6, 0, 0]).palm("Right", up_high(rim), offset=(0, -0.14, -0.06))
    through = add(rim, (0.0, -0.12, 0.02))
    slam = hang(rim).at(dy=0.12).set(Spine=[12, 0, 0])
    slam = slam.reach("Right", add(through, (0, BALL_RADIUS + 0.02, -0.03))).ball_at(through)
    keys = [(0.0, fly), (0.2, reach), (0.3, slam), (0.33, hang(rim).at(dy=0.02)), (0.5, hang(rim))]
    keys = [(t, p.hide_ball() if t >= 0.33 else p) for t, p in keys]
    return clip("RunnerAirDunk", 0.5, keys,
                events=[(0.05, "StartJump"), (0.3, "OnSmashSoundBall"), (0.5, "SmashEnded"), (0.5, "OnJumpEnded")])


def flight():
    """Flying off a jump pad: leaning into the air, legs trailing, the ball held out ahead."""
    return STAND.set(Hips=[35, 0, 0], Spine=[10, 0, 0], Head=[-35, 0, 0], LeftUpLeg=[25, 0, -8],
                     LeftLeg=[50, 0, 0], LeftFoot=[30, 0, 0], RightUpLeg=[-15, 0, 8], RightLeg=[70, 0, 0],
                     RightFoot=[30, 0, 0], LeftArm=[-10, 0, 20], LeftForeArm=[0, 10, 0]).at(hips=[0, 1.2, 0])


def jump_to_pad():
    up = flight().palm("Right", (0.3, 1.45, 0.85), offset=(0, 0.05, -0.18))
    keys = [(0.0, STAND_HOLD), (0.2, CROUCH_HOLD), (0.35, up.at(dy=-0.05)), (0.6, up)]
    return clip("RunnerJumpToPad", 0.6, keys, events=[(0.2, "OnTriggerAir")])


def turn():
    keys = [(0.0, STAND_HOLD)]
    for i, yaw in enumerate([90, 180, 270]):
        lift = [0.12, 0.2, 0.12][i]
        p = STAND.set(Hips=[0, yaw, 0], LeftUpLeg=[-30, 0, 0], LeftLeg=[50, 0, 0], RightUpLeg=[-10, 0, 0],
                      RightLeg=[30, 0, 0]).ground(lift=lift)
        hips_rot = euler([0, yaw, 0])
        keys.append((0.15 * (i + 1), p.hold(add((p.hips[0], 0.95 + lift, p.hips[2]), mat_vec(hips_rot, (0, 0, 0.3))))))
    keys.append((0.6, STAND.set(Hips=[0, 360, 0]).ground().hold(IDLE_BALL)))
    return clip("RunnerTurn", 0.6, keys, events=[(0.6, "SpinEnded")])


def gate_success():
    pump = STAND.set(Spine=[-6, 0, 0], Head=[-10, 0, 0], LeftArm=[0, 0, -60], LeftForeArm=[0, 0, -30]).ground(0.12)
    pump = pump.palm("Right", (0.3, 2.0, 0.15), offset=(0, -0.14, -0.05))
    keys = [(0.0, STAND_HOLD), (0.2, pump), (0.4, pump.at(dy=-0.08)), (0.6, STAND_HOLD)]
    return clip("RunnerGateSuccess", 0.6, keys, events=[(0.6, "OnAnimEnded")])


def gate_fail():
    slump = STAND.set(Hips=[12, 0, 0], Spine=[14, 0, 0], Spine1=[8, 0, 0], Head=[28, 0, 0], LeftUpLeg=[-12, 0, 0],
                      LeftLeg=[22, 0, 0], RightUpLeg=[-12, 0, 0], RightLeg=[22, 0, 0]).ground()
    keys = [(0.0, STAND_HOLD), (0.25, slump.hold((0.0, 0.85, 0.35))), (0.6, STAND_HOLD)]
    return clip("RunnerGateFail", 0.6, keys, events=[(0.6, "OnAnimEnded")])


def stumble():
    trip = STAND.set(Hips=[22, 0, -6], Spine=[20, 0, 0], Spine1=[15, 0, 0], Head=[-20, 0, 0],
                     LeftUpLeg=[-55, 0, 0], LeftLeg=[70, 0, 0], LeftFoot=[-15, 0, 0], RightUpLeg=[35, 0, 0],
                     RightLeg=[40, 0, 0], RightFoot=[10, 0, 0], LeftArm=[-70, 0, 30], LeftForeArm=[0, 40, 0]).ground()
    trip = trip.palm("Right", (0.35, 0.75, 0.7), offset=(0, 0.16, -0.05))
    catch = STAND.set(Hips=[10, 0, 3], Spine=[8, 0, 0], LeftUpLeg=[-30, 0, 0], LeftLeg=[40, 0, 0],
                      RightUpLeg=[10, 0, 0], RightLeg=[20, 0, 0]).ground().hold((0.0, 0.9, 0.4))
    keys = [(0.0, STAND_HOLD), (0.25, trip), (0.5, catch), (0.8, STAND_HOLD)]
    return clip("RunnerStumble", 0.8, keys, events=[(0.75, "OnStumbleEnded")])


def fall():
    """Knees give, down on the back; the ball rolls away. The last pose holds."""
    buckle = STAND.set(Hips=[-20, 0, 0], Spine=[-10, 0, 0], Head=[15, 0, 0], LeftUpLeg=[-50, 0, -8],
                       LeftLeg=[80, 0, 0], RightUpLeg=[-30, 0, 8], RightLeg=[70, 0, 0], LeftArm=[-40, 0, 40],
                       RightArm=[-40, 0, -40]).ground()
    buckle = buckle.ball_at((0.35, 0.6, 0.6))
    down = STAND.set(Hips=[-82, 0, 0], Spine=[-5, 0, 0], Head=[20, 0, 0], LeftUpLeg=[-40, 0, -12],
                     LeftLeg=[55, 0, 0], LeftFoot=[-20, 0, 0], RightUpLeg=[-15, 0, 10], RightLeg=[20, 0, 0],
                     RightFoot=[-20, 0, 0], LeftArm=[-10, 0, 10], RightArm=[-10, 0, -10]).at(hips=[0, 0.2, -0.55])
    down = down.ground(lift=0.0)
    down = down.at(hips=[down.hips[0], max(down.hips[1], 0.17), down.hips[2]])
    keys = [(0.0, STAND_HOLD), (0.3, buckle), (0.6, down.at(dy=0.04).ball_at((0.6, BALL_RADIUS + 0.1, 0.85))),
            (0.9, down.ball_at((0.75, BALL_RADIUS, 1.1)))]
    return clip("RunnerFall", 0.9, keys)


def fall2():
    """Off the rim and flat on the floor (the runner drops to it in 0.5 s); the pose holds."""
    flail = STAND.set(Hips=[30, 0, 0], Spine=[10, 0, 0], Head=[-20, 0, 0], LeftUpLeg=[-40, 0, -12],
                      LeftLeg=[60, 0, 0], RightUpLeg=[-5, 0, 12], RightLeg=[30, 0, 0], LeftArm=[-90, 0, 20],
                      RightArm=[-90, 0, -20]).at(hips=[0, 1.1, 0]).hide_ball()
    flat = STAND.set(Hips=[80, 0, 0], Spine=[5, 0, 0], Head=[-25, 0, 0], LeftUpLeg=[5, 0, -12], LeftLeg=[30, 0, 0],
                     RightUpLeg=[-10, 0, 10], RightLeg=[50, 0, 0], LeftArm=[-80, 0, 40], RightArm=[-80, 0, -40],
                     LeftForeArm=[0, 60, 0], RightForeArm=[0, -60, 0]).at(hips=[0, 0.2, 0.5]).hide_ball()
    flat = flat.at(hips=[0, max(0.17, flat.hips[1] - min(q[1] for q in flat.soles())), 0.5])
    keys = [(0.0, hang(RIM_GROUND)), (0.3, flail), (0.5, flat.at(dy=0.05)), (0.65, flat.at(dy=0.02)),
            (1.0, flat)]
    return clip("RunnerFall2", 1.0, keys)


def dodge(name, dx):
    side = "Left" if dx < 0 else "Right"
    lean = 14 if dx < 0 else -14
    out = "LeftUpLeg" if dx < 0 else "RightUpLeg"
    p = STAND.set(Hips=[8, 0, lean], Spine=[0, 0, -lean * 0.6], **{out: [-25, 0, -lean]},
                  **{("LeftLeg" if dx < 0 else "RightLeg"): [35, 0, 0]}).ground(lift=0.05).at(dx=dx)
    p = p.hold((dx, 1.0, 0.3))
    keys = [(0.0, STAND_HOLD), (0.2, p), (0.5, STAND_HOLD)]
    return clip(name, 0.5, keys, events=[(0.5, "OnAnimEnded")])


def dodge_up():
    hop = TUCK.set(LeftUpLeg=[-75, 0, -5], LeftLeg=[110, 0, 0], RightUpLeg=[-75, 0, 5], RightLeg=[110, 0, 0])
    hop = hop.ground(lift=0.55).hold((0.0, 1.6, 0.35))
    keys = [(0.0, STAND_HOLD), (0.12, CROUCH_HOLD), (0.3, hop), (0.42, CROUCH_HOLD), (0.5, STAND_HOLD)]
    return clip("RunnerDodgeUp", 0.5, keys, events=[(0.5, "OnAnimEnded")])


def dodge_down():
    duck = CROUCH.set(Hips=[35, 0, 0], Spine=[25, 0, 0], LeftUpLeg=[-80, 0, -6], LeftLeg=[120, 0, 0],
                      LeftFoot=[-40, 0, 0], RightUpLeg=[-80, 0, 6], RightLeg=[120, 0, 0], RightFoot=[-40, 0, 0]).ground()
    duck = duck.hold((0.0, duck.hips[1] + 0.05, 0.55))
    return clip("RunnerDodgeDown", 0.5, [(0.0, STAND_HOLD), (0.2, duck), (0.5, STAND_HOLD)],
                events=[(0.5, "OnAnimEnded")])


def victory():
    arms = STAND.set(Spine=[-8, 0, 0], Head=[-15, 0, 0], LeftArm=[0, 0, -62], LeftForeArm=[0, 0, -15])
    low = arms.ground().palm("Right", (0.32, 2.1, 0.1), offset=(0, -0.14, -0.05))
    high = arms.set(LeftUpLeg=[-30, 0, 0], LeftLeg=[60, 0, 0], RightUpLeg=[-30, 0, 0], RightLeg=[60, 0, 0],
                    LeftFoot=[20, 0, 0], RightFoot=[20, 0, 0]).ground(lift=0.3)
    high = high.palm("Right", (0.32, 2.45, 0.1), offset=(0, -0.14, -0.05))
    return clip("RunnerVictory", 0.8, [(0.0, low), (0.4, high), (0.8, low)], loop=True)


def take_shot():
    set_up = CROUCH.palm("Right", (0.12, CROUCH.hips[1] + 0.55, 0.35), offset=(0, -0.14, -0.08))
    rise = STAND.ground(lift=0.25).palm("Right", (0.15, 2.0, 0.25), offset=(0, -0.15, -0.06))
    rise = rise.set(LeftArm=[-50, 0, -30], LeftForeArm=[0, 0, -40])
    follow = STAND.ground(lift=0.1).set(RightArm=[-60, 0, -40], RightForeArm=[0, 0, 40])
    follow = follow.ball_at((0.2, 2.9, 1.6))
    keys = [(0.0, STAND_HOLD), (0.25, set_up), (0.5, rise), (0.8, follow)]
    return clip("RunnerTakeShot", 0.8, keys)


# --- Keeping soles and ball above the floor between keys ----------------------------------------
# The engine blends rotations along the shorter arc and positions in a straight line, so a pose
# between two good keys can dip (a knee bends faster than the hips come down). Each clip is played
# here as the engine plays it, finely, and a key is added where anything would sink, lifting the
# hips (and the ball) just enough.

def q_euler(e):
    def axis(ax, d):
        h = math.radians(d) / 2
        v = [0.0, 0.0, 0.0]
        v[ax] = math.sin(h)
        return (math.cos(h), v[0], v[1], v[2])
    return q_mul(axis(1, e[1]), q_mul(axis(0, e[0]), axis(2, e[2])))


def q_mul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def q_slerp(a, b, t):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = tuple(-x for x in b), -d
    if d > 0.9995:
        r = tuple(x + (y - x) * t for x, y in zip(a, b))
    else:
        th = math.acos(d)
        sa, sb = math.sin((1 - t) * th) / math.sin(th), math.sin(t * th) / math.sin(th)
        r = tuple(sa * x + sb * y for x, y in zip(a, b))
    n = math.sqrt(sum(x * x for x in r))
    return tuple(x / n for x in r)


def q_mat(q):
    w, x, y, z = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
            [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
            [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]


def sample_curve(curve, t):
    ks = curve["keys"]
    if t <= ks[0][0]:
        return list(ks[0][1:])
    if t >= ks[-1][0]:
        return list(ks[-1][1:])
    for a, b in zip(ks, ks[1:]):
        if a[0] <= t <= b[0]:
            if curve["property"] == "active":
                return list(a[1:]) if t < b[0] else list(b[1:])
            u = (t - a[0]) / (b[0] - a[0])
            if curve["property"] == "rotation":
                return to_euler(q_mat(q_slerp(q_euler(a[1:]), q_euler(b[1:]), u)))
            return [x + (y - x) * u for x, y in zip(a[1:], b[1:])]
    return list(ks[-1][1:])


def sample_pose(c, t):
    p = Pose()
    p.ball_on = False
    for curve in c["curves"]:
        v = sample_curve(curve, t)
        target = curve["target"].replace("mixamorig:", "")
        if target == "basketball":
            if curve["property"] == "active":
                p.ball_on = bool(v[0])
            else:
                p.ball, p.ball_on = v, p.ball_on or all(cv["property"] != "active" for cv in c["curves"]
                                                         if cv["target"] == "basketball")
        elif curve["property"] == "position" and target == "Hips":
            p.hips = v
        elif curve["property"] == "rotation":
            p.rot[target] = v
    return p


def keeps_ball(c):
    return any(cv["target"] == "basketball" and cv["property"] == "position" for cv in c["curves"])


def sinking(c, t):
    """How far the soles and the ball sink at t (0 when nothing does)."""
    p = sample_pose(c, t)
    sole = max(0.0, -min(q[1] for q in p.soles()))
    ball = max(0.0, BALL_RADIUS - p.ball_model()[1]) if keeps_ball(c) and p.ball_on else 0.0
    return sole, ball


def lift_at(c, t, sole, ball):
    p = sample_pose(c, t)
    hips_rot = p.world()["Hips"][1]
    ball_lift = max(0.0, ball - sole)
    for curve in c["curves"]:
        if curve["property"] == "active":
            continue
        v = sample_curve(curve, t)
        if curve["target"] == "mixamorig:Hips" and curve["property"] == "position":
            v[1] += sole + 0.001
        if curve["target"] == "basketball" and curve["property"] == "position":
            v = list(add(v, mat_vec(transpose(hips_rot), (0.0, ball_lift + 0.001 if ball_lift else 0.0, 0.0))))
        ks = curve["keys"]
        ks[:] = [k for k in ks if abs(k[0] - t) > 1e-6]
        ks.append([round(t, 5)] + [round(x, 4) for x in v])
        ks.sort(key=lambda k: k[0])


def keep_above_floor(c, step=1.0 / 240.0):
    if not any(cv["target"] == "mixamorig:Hips" for cv in c["curves"]):
        return c
    for _ in range(40):
        n = int(round(c["length"] / step))
        worst = None
        for i in range(n + 1):
            t = min(c["length"], i * step)
            sole, ball = sinking(c, t)
            if (sole > 0.002 or ball > 0.002) and (worst is None or max(sole, ball) > max(worst[1], worst[2])):
                worst = (t, sole, ball)
        if worst is None:
            return c
        lift_at(c, *worst)
    raise SystemExit(c["name"] + ": still sinks after 40 added keys")


def write(c, folder=HERE):
    keep_above_floor(c)
    with open(os.path.join(folder, c["name"] + ".clip.json"), "w") as f:
        json.dump(c, f, indent=1)
        f.write("\n")


def main():
    clips = [
        idle(),
        dribble_run("RunnerWalk", 1.0, 26, 40, 2, 0.02),
        dribble_run("RunnerJog", 0.8, 34, 60, 5, 0.05),
        dribble_run("RunnerRun", 0.6, 42, 85, 8, 0.08),
        dribble_run("RunnerDribble", 1.2, 42, 85, 8, 0.08, bounces=2, crossover=True, samples=48),
        dribble_run("RunnerDribbleLow", 0.6, 40, 80, 12, 0.06, bounces=2, low=0.1, samples=32),
        turn(), gate_success(), gate_fail(), stumble(), fall(), fall2(), drop(), smash(), air_dunk(),
        jump_to_pad(), dodge("RunnerDodgeLeft", -0.6), dodge("RunnerDodgeRight", 0.6), dodge_up(), dodge_down(),
        victory(), take_shot(),
    ]
    for name in FAKE_CLIPS:
        clips.append(jump(name, RIM_GROUND, STYLES[name][0]))
    for i in range(6):
        clips.append(celebration(i))
    for c in clips:
        write(c)
    # The shared clips the defenders and the showcase play get the same care.
    for folder in ("clips", "track"):
        path = os.path.join(HERE, "..", folder)
        for name in sorted(os.listdir(path)):
            if name.endswith(".clip.json"):
                c = json.load(open(os.path.join(path, name)))
                before = json.dumps(c)
                keep_above_floor(c)
                if json.dumps(c) != before:
                    with open(os.path.join(path, name), "w") as f:
                        json.dump(c, f, indent=2)
                        f.write("\n")

    S = lambda name, clip_name, **kw: dict(name=name, clip=clip_name, **kw)
    states = [
        S("IDLE", "RunnerIdle"),
        S("WALK_Type_1", "RunnerWalk"),
        S("WALK_Type_2", "RunnerJog"),
        S("RUN_Type_1", "RunnerRun"),
        S("Style_Type_1", "RunnerDribble"),
        S("Style_Type_2", "RunnerDribbleLow"),
        S("Turn", "RunnerTurn"),
        S("Gate_Success", "RunnerGateSuccess"),
        S("Gate_Fail", "RunnerGateFail"),
        S("Stumble", "RunnerStumble"),
        S("Fall", "RunnerFall"),
        S("Fall 2", "RunnerFall2"),
        S("Drop", "RunnerDrop"),
    ] + [S("Fake_%d" % i, FAKE_CLIPS[i]) for i in range(6)] + [
        S("Fake_%d_Smash" % i, "RunnerSmash") for i in range(6)] + [
        S("onAir_Dunk", "RunnerAirDunk"),
        S("JumpToPad", "RunnerJumpToPad"),
        S("Left", "RunnerDodgeLeft"),
        S("Right", "RunnerDodgeRight"),
        S("Up", "RunnerDodgeUp"),
        S("Down", "RunnerDodgeDown"),
        S("Victory", "RunnerVictory"),
        S("TAKESHOT", "RunnerTakeShot"),
    ]
    controller = {"name": "Runner", "layers": [{"name": "Base Layer", "defaultState": "IDLE", "states": states}]}
    with open(os.path.join(HERE, "Runner.controller.json"), "w") as f:
        json.dump(controller, f, indent=1)
        f.write("\n")
    celebrations = {"name": "Celebrations", "layers": [{"name": "Base Layer", "defaultState": "Celebration_0",
                                                        "states": [S("Celebration_%d" % i, "Celebration%d" % i)
                                                                   for i in range(6)]}]}
    with open(os.path.join(HERE, "Celebrations.controller.json"), "w") as f:
        json.dump(celebrations, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
