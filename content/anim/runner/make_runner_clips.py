#!/usr/bin/env python3
"""Writes the runner's clips and its controller (Runner.controller.json) into this folder.

Every clip keys the same full set of bones and the ball holder, so a state never inherits a limb
from the state before it (the animator holds what a clip does not key). The running cycle of the
middle step is the shared Run clip; the two style runs are Run with the Dribble clip's arm and
ball. Run it again after changing a pose: python3 make_runner_clips.py
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "..", "clips")

BONES = ["Hips", "Spine", "Spine1", "Neck", "Head", "LeftUpLeg", "LeftLeg", "LeftFoot", "RightUpLeg", "RightLeg",
         "RightFoot", "LeftArm", "LeftForeArm", "RightArm", "RightForeArm"]

# Ball holder positions in the hips' space.
BALL_CARRY = [0.33, -0.05, 0.38]
BALL_UP = [0.12, 1.35, 0.32]

STAND = {
    "hips": [0, 1.0, 0], "ball": BALL_CARRY,
    "Hips": [0, 0, 0], "Spine": [0, 0, 0], "Spine1": [0, 0, 0], "Neck": [0, 0, 0], "Head": [0, 0, 0],
    "LeftUpLeg": [0, 0, 0], "LeftLeg": [0, 0, 0], "LeftFoot": [0, 0, 0],
    "RightUpLeg": [0, 0, 0], "RightLeg": [0, 0, 0], "RightFoot": [0, 0, 0],
    "LeftArm": [0, 0, 74], "LeftForeArm": [0, 20, 0], "RightArm": [-20, 0, -70], "RightForeArm": [0, -80, 0],
}


def pose(**changes):
    p = copy.deepcopy(STAND)
    for k, v in changes.items():
        p[k] = v
    return p


CROUCH = pose(hips=[0, 0.78, 0], Hips=[18, 0, 0], Spine=[10, 0, 0], LeftUpLeg=[-55, 0, 0], LeftLeg=[80, 0, 0],
              LeftFoot=[-25, 0, 0], RightUpLeg=[-55, 0, 0], RightLeg=[80, 0, 0], RightFoot=[-25, 0, 0],
              LeftArm=[30, 0, 70], RightArm=[20, 0, -60], ball=[0.3, -0.1, 0.45])
REACH = pose(hips=[0, 1.08, 0], Hips=[-4, 0, 0], LeftUpLeg=[-30, 0, 0], LeftLeg=[50, 0, 0], RightUpLeg=[5, 0, 0],
             RightLeg=[25, 0, 0], LeftArm=[0, 0, -20], LeftForeArm=[0, 0, 0], RightArm=[-30, 0, 65],
             RightForeArm=[0, 0, 10], ball=BALL_UP)
HANG = pose(hips=[0, 1.0, 0], Hips=[6, 0, 0], LeftUpLeg=[-40, 0, 0], LeftLeg=[70, 0, 0], RightUpLeg=[-20, 0, 0],
            RightLeg=[60, 0, 0], LeftArm=[0, 0, -40], LeftForeArm=[0, 0, 0], RightArm=[0, 0, 70],
            RightForeArm=[0, 0, 0], ball=[0.15, 1.05, 0.45])
ARMS_UP = dict(LeftArm=[0, 0, -65], LeftForeArm=[0, 0, -10], RightArm=[0, 0, 65], RightForeArm=[0, 0, 10])


def curves_of(keys):
    """keys: list of (time, pose). One curve per bone and property."""
    out = [{"target": "mixamorig:Hips", "property": "position", "keys": [[t] + p["hips"] for t, p in keys]}]
    for b in BONES:
        out.append({"target": "mixamorig:" + b, "property": "rotation", "keys": [[t] + p[b] for t, p in keys]})
    out.append({"target": "basketball", "property": "position", "keys": [[t] + p["ball"] for t, p in keys]})
    return out


def clip(name, length, keys, loop=False, events=()):
    return {"name": name, "rig": "", "length": length, "loop": loop, "curves": curves_of(keys),
            "events": [{"time": t, "name": n} for t, n in events]}


def walk(name, cycle, stride, bob, lean):
    """A walking cycle: thighs swing by `stride` degrees, the hips bob by `bob`."""
    keys = []
    for i in range(9):
        f = i / 8.0
        import math
        s = math.sin(2 * math.pi * f)
        c = math.cos(2 * math.pi * f)
        p = pose(hips=[0, 0.98 + bob * abs(c), 0], Hips=[lean, 6 * s, 0], Spine1=[2, -8 * s, 0],
                 LeftUpLeg=[-stride * s, 0, 0], LeftLeg=[max(0.0, 35 * c) + 8, 0, 0], LeftFoot=[-8 * s, 0, 0],
                 RightUpLeg=[stride * s, 0, 0], RightLeg=[max(0.0, -35 * c) + 8, 0, 0], RightFoot=[8 * s, 0, 0],
                 LeftArm=[stride * 0.7 * s, 0, 72], RightArm=[-20 - stride * 0.3 * s, 0, -70])
        keys.append((round(cycle * f, 4), p))
    return clip(name, cycle, keys, loop=True)


def styled_run(name):
    """The shared Run cycle with the Dribble clip's right arm and ball."""
    run = json.load(open(os.path.join(CLIPS, "Run.clip.json")))
    dribble = json.load(open(os.path.join(CLIPS, "Dribble.clip.json")))
    curves = [c for c in run["curves"] if c["target"] not in ("mixamorig:RightArm", "mixamorig:RightForeArm")]
    curves += dribble["curves"]
    return {"name": name, "rig": "", "length": run["length"], "loop": True, "curves": curves,
            "events": [{"time": 0.3, "name": "BounceBall"}]}


def carried_run(name):
    """The shared Run cycle with the ball held at the side (the Run clip keys no ball)."""
    run = json.load(open(os.path.join(CLIPS, "Run.clip.json")))
    curves = run["curves"] + [{"target": "basketball", "property": "position", "keys": [[0] + BALL_CARRY]}]
    return {"name": name, "rig": "", "length": run["length"], "loop": True, "curves": curves, "events": []}


def write(c):
    # The ball holder is no bone, so the clips name no rig (as Dribble does).
    del c["rig"]
    with open(os.path.join(HERE, c["name"] + ".clip.json"), "w") as f:
        json.dump(c, f, indent=1)
        f.write("\n")


clips = [
    clip("RunnerIdle", 2.0, [(0, STAND), (1.0, pose(hips=[0, 0.98, 0], Spine1=[3, 0, 0])), (2.0, STAND)], loop=True),
    walk("RunnerWalk", 1.0, 28, 0.03, 2),
    walk("RunnerJog", 0.8, 38, 0.05, 5),
    carried_run("RunnerRun"),
    styled_run("RunnerDribble"),
    clip("RunnerTurn", 0.6, [(0, STAND), (0.15, pose(hips=[0, 1.15, 0], Hips=[0, 90, 0])),
                             (0.3, pose(hips=[0, 1.25, 0], Hips=[0, 180, 0])),
                             (0.45, pose(hips=[0, 1.15, 0], Hips=[0, 270, 0])), (0.6, pose(Hips=[0, 360, 0]))],
         events=[(0.6, "SpinEnded")]),
    clip("RunnerGateSuccess", 0.6, [(0, STAND), (0.2, pose(hips=[0, 1.1, 0], **ARMS_UP)),
                                    (0.4, pose(hips=[0, 1.05, 0], **ARMS_UP)), (0.6, STAND)],
         events=[(0.6, "OnAnimEnded")]),
    clip("RunnerGateFail", 0.6, [(0, STAND), (0.25, pose(hips=[0, 0.95, 0], Hips=[20, 0, 0], Spine=[15, 0, 0],
                                                           Head=[25, 0, 0], LeftArm=[0, 0, 85], RightArm=[0, 0, -85])),
                                 (0.6, STAND)], events=[(0.6, "OnAnimEnded")]),
    clip("RunnerStumble", 0.8, [(0, STAND), (0.3, pose(hips=[0, 0.9, 0], Hips=[10, 0, 0], Spine1=[35, 0, 0],
                                                        LeftUpLeg=[-40, 0, 0], LeftLeg=[40, 0, 0],
                                                        LeftArm=[-40, 0, 40], RightArm=[-40, 0, -40])),
                                (0.8, STAND)], events=[(0.75, "OnStumbleEnded")]),
    # Falling over backwards (power gone, the duel's bar empty): the pose holds.
    clip("RunnerFall", 0.9, [(0, STAND), (0.3, pose(hips=[0, 0.8, -0.1], Hips=[-30, 0, 0], LeftUpLeg=[-40, 0, 0],
                                                     RightUpLeg=[-20, 0, 0], LeftArm=[0, 0, 20], RightArm=[0, 0, -20])),
                             (0.9, pose(hips=[0, 0.2, -0.6], Hips=[-85, 0, 0], LeftUpLeg=[-60, 0, 0],
                                        LeftLeg=[40, 0, 0], RightUpLeg=[-50, 0, 0], LeftArm=[0, 0, 0],
                                        RightArm=[0, 0, 0], ball=[0.6, -0.6, 0.9]))]),
    # Falling from a hoop the step did not allow: face down on the floor.
    clip("RunnerFall2", 1.0, [(0, HANG), (0.4, pose(hips=[0, 0.7, 0], Hips=[40, 0, 0], LeftArm=[-60, 0, 40],
                                                     RightArm=[-60, 0, -40])),
                              (1.0, pose(hips=[0, 0.22, 0.5], Hips=[85, 0, 0], LeftArm=[-80, 0, 30],
                                         RightArm=[-80, 0, -30], LeftLeg=[20, 0, 0], ball=[0.8, -0.8, 1.2]))]),
    # Dropping from the rim to the floor and back up running.
    clip("RunnerDrop", 0.6, [(0, HANG), (0.35, CROUCH), (0.6, STAND)], events=[(0.6, "DropedDown")]),
    # Ground jumps: crouch, take off (the runner flies to the rim), dunk, hang; the runner decides
    # at the end whether that was a dunk or a miss.
    clip("RunnerJumpDunk", 0.7, [(0, STAND), (0.15, CROUCH), (0.4, REACH), (0.55, HANG), (0.7, HANG)],
         events=[(0.15, "StartJump"), (0.7, "SmashEnded"), (0.7, "OnJumpEnded")]),
    clip("RunnerJumpSpin", 0.7, [(0, STAND), (0.15, CROUCH), (0.3, pose(hips=[0, 1.05, 0], Hips=[0, 120, 0], ball=BALL_UP)),
                                 (0.45, pose(hips=[0, 1.05, 0], Hips=[0, 240, 0], **ARMS_UP, ball=BALL_UP)),
                                 (0.55, pose(**{k: v for k, v in HANG.items() if k != "Hips"}, Hips=[6, 360, 0])),
                                 (0.7, HANG)],
         events=[(0.15, "StartJump"), (0.7, "SmashEnded"), (0.7, "OnJumpEnded")]),
    clip("RunnerJumpWindmill", 0.7, [(0, STAND), (0.15, CROUCH),
                                     (0.3, pose(hips=[0, 1.05, 0], RightArm=[-90, 0, -60], ball=[0.4, 0.2, -0.3])),
                                     (0.45, pose(hips=[0, 1.08, 0], RightArm=[0, 0, 60], ball=BALL_UP)),
                                     (0.55, HANG), (0.7, HANG)],
         events=[(0.15, "StartJump"), (0.7, "SmashEnded"), (0.7, "OnJumpEnded")]),
    # The hang on the rim after a dunk, for the controller's smash states.
    clip("RunnerSmash", 0.5, [(0, HANG), (0.5, HANG)], events=[(0.1, "OpenBallConfetti"), (0.5, "DropCharFromHoop")]),
    # From the air onto the rim of a hoop met in flight.
    clip("RunnerAirDunk", 0.5, [(0, REACH), (0.25, REACH), (0.4, HANG), (0.5, HANG)],
         events=[(0.05, "StartJump"), (0.3, "OnSmashSoundBall"), (0.5, "SmashEnded"), (0.5, "OnJumpEnded")]),
    # Onto a jump pad and up: the flight pose holds until the runner lands.
    clip("RunnerJumpToPad", 0.6, [(0, STAND), (0.2, CROUCH),
                                  (0.35, pose(hips=[0, 1.05, 0], Hips=[25, 0, 0], LeftUpLeg=[-20, 0, 0],
                                              LeftLeg=[60, 0, 0], RightUpLeg=[10, 0, 0], RightLeg=[40, 0, 0],
                                              LeftArm=[-60, 0, -10], RightArm=[-60, 0, 10], ball=[0.3, 0.3, 0.5])),
                                  (0.6, pose(hips=[0, 1.05, 0], Hips=[30, 0, 0], LeftUpLeg=[-10, 0, 0],
                                             LeftLeg=[50, 0, 0], RightUpLeg=[15, 0, 0], RightLeg=[30, 0, 0],
                                             LeftArm=[-80, 0, -20], RightArm=[-80, 0, 20], ball=[0.3, 0.4, 0.6]))],
         events=[(0.2, "OnTriggerAir")]),
    # The duel's dodges: a side step away from a defender, a hop, a duck; then back to running.
    clip("RunnerDodgeLeft", 0.5, [(0, STAND), (0.2, pose(hips=[-0.7, 0.95, 0], Hips=[0, 0, 14], Spine=[0, 0, -8],
                                                          LeftUpLeg=[-30, 0, -15], LeftLeg=[40, 0, 0])),
                                  (0.5, STAND)], events=[(0.5, "OnAnimEnded")]),
    clip("RunnerDodgeRight", 0.5, [(0, STAND), (0.2, pose(hips=[0.7, 0.95, 0], Hips=[0, 0, -14], Spine=[0, 0, 8],
                                                           RightUpLeg=[-30, 0, 15], RightLeg=[40, 0, 0])),
                                   (0.5, STAND)], events=[(0.5, "OnAnimEnded")]),
    clip("RunnerDodgeUp", 0.5, [(0, STAND), (0.15, CROUCH), (0.3, pose(hips=[0, 1.6, 0], LeftUpLeg=[-60, 0, 0],
                                                                        LeftLeg=[90, 0, 0], RightUpLeg=[-60, 0, 0],
                                                                        RightLeg=[90, 0, 0], **ARMS_UP)),
                                (0.5, STAND)], events=[(0.5, "OnAnimEnded")]),
    clip("RunnerDodgeDown", 0.5, [(0, STAND), (0.2, pose(**{k: v for k, v in CROUCH.items() if k != "hips"},
                                                          hips=[0, 0.6, 0])), (0.5, STAND)],
         events=[(0.5, "OnAnimEnded")]),
    clip("RunnerVictory", 0.8, [(0, pose(**ARMS_UP, ball=BALL_UP)), (0.4, pose(hips=[0, 1.2, 0], **ARMS_UP, ball=BALL_UP)),
                                (0.8, pose(**ARMS_UP, ball=BALL_UP))], loop=True),
    clip("RunnerTakeShot", 0.8, [(0, STAND), (0.25, CROUCH), (0.5, pose(hips=[0, 1.1, 0], RightArm=[0, 0, 60],
                                                                         LeftArm=[0, 0, -40], ball=BALL_UP)),
                                 (0.8, pose(RightArm=[-40, 0, 20], ball=[0.3, 1.6, 1.2]))]),
]
for c in clips:
    write(c)

S = lambda name, clip_name, **kw: dict(name=name, clip=clip_name, **kw)
states = [
    S("IDLE", "RunnerIdle"),
    S("WALK_Type_1", "RunnerWalk"),
    S("WALK_Type_2", "RunnerJog"),
    S("RUN_Type_1", "RunnerRun"),
    S("Style_Type_1", "RunnerDribble"),
    S("Style_Type_2", "RunnerDribble", speed=1.2),
    S("Turn", "RunnerTurn"),
    S("Gate_Success", "RunnerGateSuccess"),
    S("Gate_Fail", "RunnerGateFail"),
    S("Stumble", "RunnerStumble"),
    S("Fall", "RunnerFall"),
    S("Fall 2", "RunnerFall2"),
    S("Drop", "RunnerDrop"),
    S("Fake_0", "RunnerJumpDunk"),
    S("Fake_1", "RunnerJumpDunk"),
    S("Fake_2", "RunnerJumpSpin"),
    S("Fake_3", "RunnerJumpSpin"),
    S("Fake_4", "RunnerJumpWindmill"),
    S("Fake_5", "RunnerJumpWindmill"),
] + [S("Fake_%d_Smash" % i, "RunnerSmash") for i in range(6)] + [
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
