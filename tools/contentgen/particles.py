"""Particle definitions (engine plist format) and the sprites they use."""
import plistlib

from art import Canvas, star_points


def star_texture():
    """Gold star with a soft glow; drawn white-hot in the middle so tinting keeps it gold."""
    c = Canvas(32, 32)
    c.polygon(star_points(16, 17, 15, 6.5), (255, 200, 60, 160), blur=1.6)
    m = c.polygon(star_points(16, 17, 13.5, 5.8), (255, 214, 70, 255))
    c.gradient(m, (255, 246, 190, 255), (255, 170, 20, 255))
    c.ellipse((12, 12, 20, 20), (255, 255, 240, 170), blur=1.5)
    return c.result()


def ice_texture():
    """A splinter of ice: a long faceted shard, pale blue with a bright edge."""
    c = Canvas(32, 32)
    shard = [(5, 26), (10, 9), (19, 3), (27, 8), (22, 22), (13, 29)]
    c.polygon(shard, (120, 200, 255, 110), blur=1.2)
    m = c.polygon(shard, (190, 235, 255, 235))
    c.gradient(m, (240, 252, 255, 245), (120, 190, 245, 230))
    c.polygon([(10, 9), (19, 3), (16, 16)], (255, 255, 255, 200))
    c.line([(16, 16), (22, 22)], (255, 255, 255, 150), 1)
    return c.result()


TEXTURES = {
    "particle_star.png": (star_texture, (32, 32)),
    "particle_ice.png": (ice_texture, (32, 32)),
}

# Every key the engine reads; reals unless noted, angles in degrees, 0 = +x.
STAR_HIT = {
    "texture": "particle_star.png",
    "maxParticles": 60,
    "duration": 0.12,
    "emissionRate": 500.0,
    "lifespan": 0.7,
    "lifespanVariance": 0.25,
    "angle": 90.0,
    "angleVariance": 180.0,
    "speed": 240.0,
    "speedVariance": 90.0,
    "gravityX": 0.0,
    "gravityY": -260.0,
    "radialAccel": -80.0,
    "tangentialAccel": 0.0,
    "sourceVarianceX": 110.0,
    "sourceVarianceY": 30.0,
    "startSize": 30.0,
    "startSizeVariance": 12.0,
    "endSize": 8.0,
    "endSizeVariance": 4.0,
    "startSpin": 0.0,
    "startSpinVariance": 180.0,
    "endSpin": 360.0,
    "endSpinVariance": 180.0,
    "startColor": [1.0, 0.9, 0.35, 1.0],
    "startColorVariance": [0.0, 0.08, 0.15, 0.0],
    "endColor": [1.0, 0.65, 0.1, 0.0],
    "endColorVariance": [0.0, 0.0, 0.0, 0.0],
    "additive": True,
}

ICE_BURST = {
    "texture": "particle_ice.png",
    "maxParticles": 70,
    "duration": 0.1,
    "emissionRate": 700.0,
    "lifespan": 0.8,
    "lifespanVariance": 0.25,
    "angle": 90.0,
    "angleVariance": 180.0,
    "speed": 420.0,
    "speedVariance": 160.0,
    "gravityX": 0.0,
    "gravityY": -1100.0,
    "radialAccel": 0.0,
    "tangentialAccel": 0.0,
    "sourceVarianceX": 60.0,
    "sourceVarianceY": 100.0,
    "startSize": 34.0,
    "startSizeVariance": 14.0,
    "endSize": 14.0,
    "endSizeVariance": 6.0,
    "startSpin": 0.0,
    "startSpinVariance": 180.0,
    "endSpin": 0.0,
    "endSpinVariance": 540.0,
    "startColor": [0.85, 0.96, 1.0, 1.0],
    "startColorVariance": [0.1, 0.04, 0.0, 0.0],
    "endColor": [0.6, 0.85, 1.0, 0.0],
    "endColorVariance": [0.0, 0.0, 0.0, 0.0],
    "additive": False,
}

PARTICLES = {
    "star_hit_particle.plist": STAR_HIT,
    "bombParticleIce.plist": ICE_BURST,
}

INTEGER_KEYS = {"maxParticles"}
BOOL_KEYS = {"additive"}
STRING_KEYS = {"texture"}
COLOUR_KEYS = {"startColor", "startColorVariance", "endColor", "endColorVariance"}


def particle_plist(name):
    d = PARTICLES[name]
    out = {}
    for k, v in d.items():
        if k in INTEGER_KEYS:
            out[k] = int(v)
        elif k in BOOL_KEYS:
            out[k] = bool(v)
        elif k in STRING_KEYS:
            out[k] = str(v)
        elif k in COLOUR_KEYS:
            out[k] = [float(x) for x in v]
        else:
            out[k] = float(v)
    return plistlib.dumps(out, fmt=plistlib.FMT_XML, sort_keys=False)
