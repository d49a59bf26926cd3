"""Particle settings of data/particles, one <emitter> element each (angles in degrees, sizes in
pixels, times in seconds, colours #RRGGBBAA)."""

ATTRS = ["texture", "type", "maxParticles", "duration", "lifespan", "lifespanVar", "sourceVarX",
         "sourceVarY", "speed", "speedVar", "angle", "angleVar", "gravityX", "gravityY",
         "radialAccel", "radialAccelVar", "tangentialAccel", "tangentialAccelVar", "startSize",
         "startSizeVar", "endSize", "endSizeVar", "rotationStart", "rotationStartVar", "rotationEnd",
         "rotationEndVar", "maxRadius", "maxRadiusVar", "minRadius", "rotatePerSecond",
         "rotatePerSecondVar", "startColor", "startColorVar", "endColor", "endColorVar", "blend"]

COMMON = {"duration": "-1", "radialAccel": "0", "radialAccelVar": "0", "tangentialAccel": "0",
          "tangentialAccelVar": "0", "rotationStart": "0", "rotationStartVar": "0", "rotationEnd": "0",
          "rotationEndVar": "0", "maxRadius": "0", "maxRadiusVar": "0", "minRadius": "0",
          "rotatePerSecond": "0", "rotatePerSecondVar": "0"}

EMITTERS = {
    # the rocket's exhaust: a column of flame from under the rocket's plate down, bright where it
    # is born and fading to smoke as it falls (the emitter stands a third of a rocket below it)
    "rocketParticle": dict(COMMON, texture="rocketTexture", type="gravity", maxParticles="200",
                           lifespan="0.55", lifespanVar="0.2", sourceVarX="16", sourceVarY="110",
                           speed="160", speedVar="50", angle="90", angleVar="8", gravityX="0",
                           gravityY="60", startSize="42", startSizeVar="10", endSize="10",
                           endSizeVar="4", startColor="#FFE082FF", startColorVar="#10100000",
                           endColor="#FF572200", endColorVar="#00000000", blend="add"),
    # the space ship's explosion: a ring of sparks flying out
    "spaceParticle": dict(COMMON, texture="spaceTexture", type="radial", maxParticles="200",
                          lifespan="0.9", lifespanVar="0.3", sourceVarX="0", sourceVarY="0",
                          speed="0", speedVar="0", angle="0", angleVar="360", gravityX="0",
                          gravityY="0", startSize="30", startSizeVar="12", endSize="4",
                          endSizeVar="2", maxRadius="160", maxRadiusVar="40", minRadius="0",
                          rotatePerSecond="90", rotatePerSecondVar="60", startColor="#FFF59DFF",
                          startColorVar="#20202000", endColor="#E040FB00", endColorVar="#00000000",
                          blend="add"),
}


def write(name, path):
    e = EMITTERS[name]
    missing = [a for a in ATTRS if a not in e]
    if missing:
        raise ValueError("emitter %s lacks %s" % (name, ", ".join(missing)))
    attrs = " ".join('%s="%s"' % (a, e[a]) for a in ATTRS)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<emitter %s/>\n' % attrs)
