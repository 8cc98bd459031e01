"""Particle effects shared by units, shells and the mortar."""


def blast(size=1.0, count=44):
    return {"type": "ParticleSystem", "duration": 1.5, "loop": False, "playOnAwake": False, "burstCount": count,
            "maxParticles": count + 20, "shape": "Hemisphere", "direction": [0, 1, 0], "radius": 0.6 * size,
            "startSpeedMin": 4 * size, "startSpeedMax": 11 * size, "startLifetimeMin": 0.5, "startLifetimeMax": 1.3,
            "startSizeMin": 0.9 * size, "startSizeMax": 2.2 * size, "endSizeScale": 2.4,
            "startColor": [1.0, 0.72, 0.26, 1], "endColor": [0.28, 0.26, 0.25, 0], "gravityModifier": -0.15,
            "drag": 2.2}


def smoke(rate=5.0, size=1.0):
    return {"type": "ParticleSystem", "duration": 4, "loop": True, "playOnAwake": True, "rateOverTime": rate,
            "maxParticles": 40, "shape": "Cone", "direction": [0, 1, 0], "coneAngle": 12, "radius": 0.4 * size,
            "startSpeedMin": 1.0, "startSpeedMax": 2.2, "startLifetimeMin": 2.0, "startLifetimeMax": 3.2,
            "startSizeMin": 0.8 * size, "startSizeMax": 1.4 * size, "endSizeScale": 3.0,
            "startColor": [0.24, 0.23, 0.22, 0.75], "endColor": [0.5, 0.5, 0.5, 0], "gravityModifier": -0.05}


def muzzle():
    return {"type": "ParticleSystem", "duration": 0.8, "loop": False, "playOnAwake": False, "burstCount": 18,
            "maxParticles": 30, "shape": "Cone", "direction": [0, 0, 1], "coneAngle": 18, "radius": 0.1,
            "startSpeedMin": 2, "startSpeedMax": 6, "startLifetimeMin": 0.3, "startLifetimeMax": 0.8,
            "startSizeMin": 0.3, "startSizeMax": 0.7, "endSizeScale": 3.0, "startColor": [1.0, 0.85, 0.5, 1],
            "endColor": [0.7, 0.7, 0.7, 0], "drag": 3.0}


def dust():
    return {"type": "ParticleSystem", "duration": 1.0, "loop": False, "playOnAwake": False, "burstCount": 14,
            "maxParticles": 20, "shape": "Hemisphere", "direction": [0, 1, 0], "radius": 0.8,
            "startSpeedMin": 0.5, "startSpeedMax": 1.5, "startLifetimeMin": 0.8, "startLifetimeMax": 1.4,
            "startSizeMin": 0.6, "startSizeMax": 1.0, "endSizeScale": 2.5, "startColor": [0.85, 0.82, 0.75, 0.8],
            "endColor": [0.85, 0.82, 0.75, 0], "drag": 2.0}
