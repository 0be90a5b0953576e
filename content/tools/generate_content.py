#!/usr/bin/env python3
"""Writes the game's templates, scenes and material library under content/.

The JSON files it writes are committed and are what the game loads; this script is how they were made and
how they are remade after a change here:

    python3 content/tools/generate_content.py          # rewrites the files it makes
    python3 content/tools/generate_content.py --check  # exits 1 when a committed file differs from it

It makes content/materials.json and the templates and scenes of `build()`. It reads the dungeon rows of
content/config/game.json for the scene names and their order, and touches no other file: the configuration
and anything authored by hand stay as they are.

After either, run `./run elements content check`.
"""

import argparse
import json
import sys
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent

ELEMENTS = ["Fire", "Water", "Air", "Soil", "Ice", "Lava", "Sand", "Glass", "Lightning", "Magnet", "Metal",
            "Stone", "Mirror", "Rainbow"]

# The elements' colours come from the one palette (palette.json, authored by hand): the hero, the cards and
# the shots wear them; enemies a darker shade.
PALETTE = json.loads((CONTENT / "palette.json").read_text())
ELEMENT_COLORS = {name: entry["color"] for name, entry in PALETTE["elements"].items()}
ENEMY_SHADE = PALETTE["enemyShade"]

# Layers: who hits, sees and blocks whom.
HERO_LAYER = 8
ENEMY_LAYER = 9
WALL_LAYER = 10
HERO_SHOT_LAYER = 11
ENEMY_SHOT_LAYER = 12
# How far the bomber's blast reaches, in world units.
BOMBER_BLAST_RADIUS = 5

CONTAINER_KEY = "E7LMN2Q9TX4KB8RZ3VC6WD1FY5HJ0GSA"  # the attribution service's key of this game
assert len(CONTAINER_KEY) == 32 and CONTAINER_KEY.isupper() and CONTAINER_KEY.isalnum()

# The UI is laid out for a portrait phone of this size in canvas units.
SCREEN = [1080, 1920]


# --- output ------------------------------------------------------------------------------------------------

WIDTH = 110


def render(value, indent=0, lead=0):
    """JSON with small objects and lists on one line, larger ones broken up by their entries."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or not value or lead + len(flat) <= WIDTH:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, list):
        parts = [inner + render(v, indent + 2, indent + 2) for v in value]
        return "[\n" + ",\n".join(parts) + "\n" + " " * indent + "]"
    parts = []
    for key, v in value.items():
        prefix = json.dumps(key) + ": "
        parts.append(inner + prefix + render(v, indent + 2, indent + 2 + len(prefix)))
    return "{\n" + ",\n".join(parts) + "\n" + " " * indent + "}"


class Output:
    """The files to write, by path under content/."""

    def __init__(self):
        self.files = {}

    def add(self, path, value):
        assert path not in self.files, path
        self.files[path] = render(value) + "\n"

    def template(self, value):
        self.add(f"templates/{value['name']}.json", value)

    def scene(self, name, objects):
        self.add(f"scenes/{name}.json", {"objects": objects})


# --- building blocks ---------------------------------------------------------------------------------------

def r(x):
    """A number as authored: rounded, and whole numbers without a fraction."""
    x = round(float(x), 3)
    return int(x) if x == int(x) else x


def ref(name):
    return {"ref": name}


def tpl(name):
    return {"template": name}


def call(target, method, argument=None):
    entry = {"target": ref(target), "method": method}
    if argument is not None:
        entry["argument"] = argument
    return entry


def obj(name, components=None, children=None, **extra):
    node = {"name": name}
    for key in ("id", "tag", "layer", "active", "position", "rotation", "scale"):
        if key in extra:
            node[key] = extra.pop(key)
    assert not extra, extra
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def comp(type_name, **fields):
    node = {"type": type_name}
    if "id_" in fields:
        node["id"] = fields.pop("id_")
    node.update(fields)
    return node


# The sounds are recipes of our synthesiser, authored by hand in sounds.json; a source takes its clip's length.
SOUNDS = json.loads((CONTENT / "sounds.json").read_text())["sounds"]
SOUND_IDS = iter(range(1, 1 << 30))


def sound(clip, play_on_enable=False, loop=False, group=None, **fields):
    if group:
        fields["group"] = group
    return comp("Engine.AudioSource", clip=clip, clipLength=SOUNDS[clip]["length"], loop=loop,
                playOnEnable=play_on_enable, **fields)


def rect(size, **fields):
    return comp("Engine.RectTransform", sizeDelta=[r(size[0]), r(size[1])], **fields)


def full_rect():
    """A rectangle that covers its parent whatever the window's shape: a screen's backdrop."""
    return comp("Engine.RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def corner(x, y):
    """Anchors to the parent's corner or edge at (x, y) in 0..1, so that an item keeps its distance to it."""
    return {"anchorMin": [x, y], "anchorMax": [x, y]}


def wide(anchor, position):
    """Where an item goes instead while its canvas is wider than tall: anchored to `anchor` (0..1 in its
    parent) at `position` from that point."""
    return comp("Engine.WideLayout", anchorMin=anchor, anchorMax=anchor, anchoredPosition=[r(v) for v in position])


def label(name, position, size, text, color=None, extra_components=(), **extra):
    fields = {"text": text, "raycastTarget": False}
    if color:
        fields["color"] = color
    return obj(name, [rect(size), comp("Engine.TextLabel", **fields)] + list(extra_components),
               position=position + [0], **extra)


def image(name, position, size, sprite=None, color=None, raycast=False, extra_components=(), children=None,
          **extra):
    fields = {}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    return obj(name, [rect(size), comp("Engine.Image", **fields)] + list(extra_components), children,
               position=position + [0], **extra)


BUTTON_COLOR = [0.25, 0.45, 0.85, 1]


def button(name, position, size, text=None, sprite=None, color=None, on_click=None, rect_fields=None, back=False,
           focusable=True, extra_components=(), **extra):
    """A button: a captioned plate (the drawn "button_plate" in its colour), or an icon (a sprite) when it has
    no caption; `back`: Esc and B press it; not `focusable`: the keys' focus passes it by (it has a key of its
    own)."""
    click = f"click{next(SOUND_IDS)}"
    fields = {"clickSound": ref(click)}
    if back:
        fields["back"] = True
    if not focusable:
        fields["focusable"] = False
    if on_click:
        fields["onClick"] = on_click
    children = [label("Label", [0, 0], [size[0] - 20, size[1] - 20], text)] if text else None
    image_fields = {}
    if sprite and not text:
        image_fields["sprite"] = sprite
    elif text:
        image_fields["sprite"] = "button_plate"
    if color or text:
        image_fields["color"] = color or BUTTON_COLOR
    return obj(name, [rect(size, **(rect_fields or {})), comp("Engine.Image", **image_fields),
                      comp("Engine.Button", **fields), sound("button", id_=click, finishWhenSwitchedOff=True)]
               + list(extra_components), children, position=position + [0], **extra)


def renderer(material, size, kind="Engine.MeshRenderer"):
    return comp(kind, sharedMaterial=material, localSize=[r(v) for v in size])


def box(name, position, size, material):
    """A solid block on the wall layer: it stops characters, shots and sight."""
    return obj(name, [comp("Engine.BoxCollider", size=[r(v) for v in size]), renderer(material, size)],
               position=[r(v) for v in position], layer=WALL_LAYER)


def area(name, position, size, layers, **extra):
    """A trigger area that passes on the entering and staying of colliders on `layers`."""
    relay = comp("TopDown.TriggerRelay", triggerLayers=layers)
    return obj(name, [comp("Engine.BoxCollider", isTrigger=True, size=[r(v) for v in size]), relay],
               position=[r(v) for v in position], **extra)


def particles(duration, play_on_enable=True, loop=False, **fields):
    return comp("Engine.ParticleSystem", duration=duration, playOnEnable=play_on_enable, loop=loop, **fields)


def container():
    """The game container; every scene a run may start in carries one (later copies remove themselves)."""
    return obj("DependencyContainer", [comp("Tessivar.Common.DependencyContainer",
                                            Config={"asset": "config/game"},
                                            attributionApiKey=CONTAINER_KEY)])


def physics_rules():
    """The dungeon's physics set-up: shots pass through shots, so that they never pair in the trigger step."""
    shots = [HERO_SHOT_LAYER, ENEMY_SHOT_LAYER]
    pairs = [{"first": a, "second": b} for i, a in enumerate(shots) for b in shots[i:]]
    return obj("Physics", [comp("Engine.LayerCollisionRules", ignoredPairs=pairs)])


def canvas(name, children, sort_order=0, scale=None, **extra):
    components = [comp("Engine.RectTransform"),
                  comp("Engine.Canvas", referenceSize=SCREEN, scaleMode="Expand", sortOrder=sort_order)]
    if scale:
        extra["scale"] = scale
    return obj(name, components + extra.pop("components", []), children, **extra)


# --- materials ---------------------------------------------------------------------------------------------

def shade(color, factor):
    return [r(c * factor) for c in color]


def materials():
    entries = []
    for element in ELEMENTS:
        color = ELEMENT_COLORS[element]
        entries.append({"name": element, "colors": {"_BaseColor": color + [1]}})
        entries.append({"name": "Enemy" + element, "colors": {"_BaseColor": shade(color, ENEMY_SHADE) + [1]}})
        entries.append({"name": "Shot" + element, "colors": {"_BaseColor": color + [0.9],
                                                              "_EmissionColor": color + [1]}})
    fixed = {
        "Floor": [0.16, 0.17, 0.2, 1], "FloorAlt": [0.2, 0.19, 0.17, 1], "Wall": [0.36, 0.38, 0.44, 1],
        "Pillar": [0.3, 0.31, 0.36, 1], "Door": [0.55, 0.4, 0.22, 1], "Arrow": [0.3, 1.0, 0.4, 1],
        "HealthBox": [0.2, 0.9, 0.35, 1], "Finish": [1.0, 0.85, 0.2, 1], "EnemyShot": [1.0, 0.3, 0.3, 0.9],
        "SpawnMark": [0.5, 0.2, 0.6, 1], "Lobby": [0.22, 0.24, 0.3, 1], "Pedestal": [0.4, 0.42, 0.5, 1],
        "LabBench": [0.35, 0.5, 0.55, 1], "LabLight": [0.7, 1.0, 0.9, 1], "Torch": [1.0, 0.6, 0.2, 1],
        "Blast": [1.0, 0.55, 0.15, 1], "BlastWarning": [1.0, 0.2, 0.15, 1],
        "MarkChaser": [0.6, 0.15, 0.12, 1], "MarkBrute": [0.4, 0.4, 0.46, 1], "MarkShooter": [1.0, 0.7, 0.2, 1],
        "MarkGunner": [0.5, 0.52, 0.58, 1], "MarkBomber": [0.12, 0.12, 0.14, 1],
    }
    for name, color in fixed.items():
        entries.append({"name": name, "colors": {"_BaseColor": color}})
    return {"materials": entries}


# --- health bars and effects -------------------------------------------------------------------------------

def health_bar(name, size, fill_color):
    return obj(name, [rect(size), comp("Engine.CanvasGroup"),
                      comp("Tessivar.Battle.UIHealthBarProgress", fillBar=ref("fill"))],
               [image("Back", [0, 0], [size[0] + 4, size[1] + 4], color=[0.05, 0.05, 0.08, 0.85]),
                obj("Fill", [rect(size), comp("Engine.Image", color=fill_color, fillMethod="Horizontal",
                                               raycastTarget=False)], id="fill")])


def effect_templates(out):
    out.template(obj("SpawnEffect", [particles(0.8)]))
    # The blast's look is as wide as the bomber's reach, and shows while the explosion plays.
    reach = 2 * BOMBER_BLAST_RADIUS
    out.template(obj("Explosion", [particles(1.0), sound("explosion", play_on_enable=True),
                                   renderer("Blast", [reach, 0.2, reach])]))


# --- the hero ----------------------------------------------------------------------------------------------

# How each element's weapon fires: raw damage of a shot, seconds between shots when standing, shot speed,
# shots per use, their fan in degrees, and whether a shot flies on through what it hits. About 60 raw
# damage a second each, so that the element table, not the gun, decides a fight.
WEAPON_STYLES = {
    "Fire": dict(damage=18, time=0.3, speed=40, count=1, spread=0, pierce=False),
    # Water's shots fly on through the crowd, so each hits less hard.
    "Water": dict(damage=16, time=0.36, speed=32, count=1, spread=0, pierce=True),
    "Air": dict(damage=9, time=0.3, speed=46, count=2, spread=12, pierce=False),
    "Soil": dict(damage=33, time=0.55, speed=28, count=1, spread=0, pierce=False),
    "Ice": dict(damage=27, time=0.45, speed=36, count=1, spread=0, pierce=False),
    "Lava": dict(damage=36, time=0.6, speed=26, count=1, spread=0, pierce=False),
    "Sand": dict(damage=6, time=0.33, speed=38, count=3, spread=24, pierce=False),
    "Glass": dict(damage=24, time=0.4, speed=48, count=1, spread=0, pierce=False),
    "Lightning": dict(damage=14, time=0.24, speed=60, count=1, spread=0, pierce=False),
    "Magnet": dict(damage=20, time=0.33, speed=34, count=1, spread=0, pierce=False),
    "Metal": dict(damage=30, time=0.5, speed=40, count=1, spread=0, pierce=False),
    "Stone": dict(damage=42, time=0.7, speed=24, count=1, spread=0, pierce=False),
    "Mirror": dict(damage=10, time=0.33, speed=44, count=2, spread=8, pierce=False),
    "Rainbow": dict(damage=8, time=0.36, speed=40, count=3, spread=30, pierce=False),
}

# The weapon tiers by element level (0-based, as the profile counts): the switcher fills the hero's two
# slots with the first entries the hero's level reaches, so the list runs from the strongest tier down.
WEAPON_TIERS = [
    # name, lowest level, factor on the time between shots, extra shots, extra fan
    ("Storm", 5, 0.6, 1, 10),
    ("Volley", 2, 1.5, 2, 20),
    ("Bolt", 0, 1.0, 0, 0),
]

# Slower while moving: the hero aims best standing still.
STATE_SLOWDOWN = [("Idle", 1.0), ("Attacking", 1.0), ("Walking", 1.4), ("Running", 1.6)]

HERO_SCAN_RADIUS = 32
# Scales every shot of the hero: the one number that sets how long a room lasts.
HERO_DAMAGE_FACTOR = 1.25


def hero_shot(element):
    style = WEAPON_STYLES[element]
    return obj(element + "Shot", [
        comp("Engine.SphereCollider", isTrigger=True, radius=0.6),
        comp("TopDown.Projectile", speed=style["speed"], lifeTime=r(HERO_SCAN_RADIUS / style["speed"] + 0.3)),
        comp("TopDown.DamageOnTouch", targetLayerMask=[ENEMY_LAYER], obstacleLayerMask=[WALL_LAYER],
             damageCaused=r(round(style["damage"] * HERO_DAMAGE_FACTOR)), flickerDuration=0.1, invincibilityDuration=0,
             consumption="Remain" if style["pierce"] else "DestroySelf"),
        # Replaced by the shooter's element when it hits: a shot counts with whoever fired it.
        comp("Tessivar.Battle.CharacterElementalType", Type=element, Level=0),
        renderer("Shot" + element, [1.2, 0.5, 1.2]),
    ], layer=HERO_SHOT_LAYER)


def hero_weapon(element, tier):
    name, _, slower, extra_shots, extra_fan = tier
    style = WEAPON_STYLES[element]
    time = style["time"] * slower
    return obj(element + name, [
        comp("TopDown.ProjectileWeapon", id_="weapon", weaponName=f"{element} {name}", triggerMode="SemiAuto",
             timeBetweenUses=r(time), projectileTemplate=tpl(element + "Shot"), spawnOffset=[0, 0, 2],
             projectilesPerShot=style["count"] + extra_shots, spread=style["spread"] + extra_fan,
             useSound=ref("shotSound")),
        sound("hero_shot", id_="shotSound"),
        comp("TopDown.WeaponAim"),
        comp("TopDown.WeaponAutoAim3D", targetLayerMask=[ENEMY_LAYER], obstacleLayerMask=[WALL_LAYER],
             scanRadius=HERO_SCAN_RADIUS, durationBetweenScans=0.2),
        comp("Tessivar.Battle.AttackSpeedByState", weapon=ref("weapon"),
             timeByStates=[{"state": state, "time": r(time * factor)} for state, factor in STATE_SLOWDOWN]),
    ])


def element_materials(prefix=""):
    return [{"type": element, "material": prefix + element} for element in ELEMENTS]


def hero_templates(out):
    for element in ELEMENTS:
        out.template(hero_shot(element))
        for tier in WEAPON_TIERS:
            out.template(hero_weapon(element, tier))
    weapons = [{"type": element,
                "weapons": [{"level": tier[1], "weapon": tpl(element + tier[0])} for tier in WEAPON_TIERS]}
               for element in ELEMENTS]
    out.template(obj("Hero", [
        comp("Engine.SphereCollider", radius=1.5),
        comp("TopDown.Character", characterType="Player"),
        comp("TopDown.CharacterMovement", walkSpeed=12, runSpeed=16),
        comp("Tessivar.Battle.CharacterElementalType", id_="element", Type="Fire", Level=0),
        # The level manager sets the health of the account level; these are only the template's own.
        comp("Tessivar.Battle.ElementalHealth", initialHealth=1000, maximumHealth=1000, removalOnDeath="Keep",
             model=ref("body"), healthBarPrerfab=tpl("HeroHealthBar"), healthBarPositionOffset=[0, 40],
             damageSound=ref("hurtSound")),
        comp("TopDown.CharacterHandleWeapon"),
        comp("TopDown.CharacterHandleWeapon"),
        comp("Tessivar.Battle.ElementalWeaponSwitcher", character=ref("element"), weapons=weapons),
        comp("Tessivar.Battle.ElementalMaterialSwitcher", character=ref("element"),
             materials=element_materials(), models=[ref("body")]),
        comp("Tessivar.PlayerAutoAttack"),
        sound("hero_hurt", id_="hurtSound"),
    ], [obj("Body", [renderer("Fire", [3, 2, 3], "Engine.SkinnedMeshRenderer")], id="body")],
        layer=HERO_LAYER))
    out.template(health_bar("HeroHealthBar", [140, 16], [0.25, 0.9, 0.35, 1]))
    out.template(health_bar("EnemyHealthBar", [90, 12], [0.95, 0.25, 0.2, 1]))


# --- enemies -----------------------------------------------------------------------------------------------

def enemy_shot_templates(out):
    out.template(obj("EnemyBolt", [
        comp("Engine.SphereCollider", isTrigger=True, radius=0.5),
        comp("TopDown.Projectile", speed=20, lifeTime=2.5),
        comp("TopDown.DamageOnTouch", targetLayerMask=[HERO_LAYER], obstacleLayerMask=[WALL_LAYER],
             damageCaused=24, flickerDuration=0.2, invincibilityDuration=0, consumption="DestroySelf"),
        comp("Tessivar.Battle.CharacterElementalType", Type="Fire", Level=0),
        renderer("EnemyShot", [1, 0.5, 1]),
    ], layer=ENEMY_SHOT_LAYER))
    out.template(obj("EnemyBlaster", [
        comp("TopDown.ProjectileWeapon", weaponName="Blaster", triggerMode="Auto", timeBetweenUses=1.5,
             projectileTemplate=tpl("EnemyBolt"), spawnOffset=[0, 0, 2], useSound=ref("shotSound")),
        sound("enemy_shot", id_="shotSound"),
        comp("TopDown.WeaponAim")]))
    out.template(obj("EnemyRepeater", [
        comp("TopDown.ProjectileWeapon", weaponName="Repeater", triggerMode="Auto", timeBetweenUses=1.6,
             projectileTemplate=tpl("EnemyBolt"), spawnOffset=[0, 0, 2.4], projectilesPerShot=2, spread=14,
             useSound=ref("shotSound")),
        sound("enemy_shot", id_="shotSound"),
        comp("TopDown.WeaponAim")]))

    def melee(name, damage, reach, radius, interval):
        # A weapon that hurts nobody makes no sound either.
        sounds = {"useSound": ref("swipeSound")} if damage else {}
        out.template(obj(name, [
            comp("TopDown.MeleeWeapon", weaponName=name, triggerMode="Auto", timeBetweenUses=interval,
                 targetLayerMask=[HERO_LAYER], damageCaused=damage, areaOffset=[0, 0, reach], areaRadius=radius,
                 initialDelay=0.15, activeDuration=0.25, flickerDuration=0.2, invincibilityDuration=0, **sounds),
            comp("TopDown.WeaponAim")] + ([sound("swipe", id_="swipeSound")] if damage else [])))

    melee("ChaserClaws", 24, 2.0, 1.6, 1.0)
    melee("BruteFists", 40, 2.8, 2.0, 1.3)
    # The exploding enemy holds a weapon that hurts nobody: its attack is the blast.
    melee("BomberFuse", 0, 1.0, 0.5, 1.0)


def brain(states, actions_and_decisions, decision_frequency=0.1):
    return obj("Brain", [comp("TopDown.AIBrain", decisionFrequency=decision_frequency, states=states)]
               + actions_and_decisions)


def detect(radius):
    return comp("TopDown.AIDecisionDetectTargetRadius", id_="spot", radius=radius, targetLayerMask=[HERO_LAYER],
                obstacleLayerMask=[WALL_LAYER])


def state(name, actions, transitions):
    return {"stateName": name, "actions": [ref(a) for a in actions],
            "transitions": [{"decision": ref(d), "trueState": to} for d, to in transitions]}


def melee_brain(reach):
    return brain([
        state("Idle", ["idle"], [("spot", "Chase")]),
        state("Chase", ["chase"], [("gone", "Idle"), ("close", "Attack")]),
        state("Attack", ["swing"], [("gone", "Idle"), ("far", "Chase")]),
    ], [
        comp("TopDown.AIActionDoNothing", id_="idle", label="wait"),
        comp("TopDown.AIActionMoveTowardsTarget", id_="chase", label="chase", minimumDistance=r(reach - 0.6)),
        comp("TopDown.AIActionShootAtTarget", id_="swing", label="strike"),
        detect(36),
        comp("TopDown.AIDecisionDistanceToTarget", id_="close", comparisonMode="LowerThan", distance=r(reach + 0.6)),
        comp("TopDown.AIDecisionDistanceToTarget", id_="far", comparisonMode="GreaterThan",
             distance=r(reach + 1.6)),
        comp("TopDown.AIDecisionTargetDead", id_="gone"),
    ])


def shooter_brain(keep_distance):
    return brain([
        state("Idle", ["idle"], [("spot", "Engage")]),
        state("Engage", ["approach", "shoot"], [("gone", "Idle")]),
    ], [
        comp("TopDown.AIActionDoNothing", id_="idle", label="wait"),
        comp("TopDown.AIActionMoveTowardsTarget", id_="approach", label="close in", minimumDistance=keep_distance),
        comp("TopDown.AIActionShootAtTarget", id_="shoot", label="shoot"),
        detect(36),
        comp("TopDown.AIDecisionTargetDead", id_="gone"),
    ])


def bomber_brain(radius, damage, delay):
    return brain([
        state("Idle", ["idle"], [("spot", "Chase")]),
        state("Chase", ["chase"], [("gone", "Idle"), ("close", "Explode")]),
        state("Explode", ["explode"], []),
    ], [
        comp("TopDown.AIActionDoNothing", id_="idle", label="wait"),
        comp("TopDown.AIActionMoveTowardsTarget", id_="chase", label="run in", minimumDistance=1),
        comp("Tessivar.Battle.AIActionDeathWithDamage", id_="explode", label="explode", radius=radius,
             damage=damage, effectOnDeath=tpl("Explosion"), effectPrevDeath=ref("fuse"), timeDeathDelay=delay,
             targetAnimationTrigger="Attack"),
        detect(36),
        comp("TopDown.AIDecisionDistanceToTarget", id_="close", comparisonMode="LowerThan", distance=3.5),
        comp("TopDown.AIDecisionTargetDead", id_="gone"),
    ])


def enemy(name, radius, health, speed, level, weapon, brain_node, extra_children=(), animator=None):
    components = [
        comp("Engine.SphereCollider", radius=radius),
        comp("TopDown.Character", characterType="AI"),
        comp("TopDown.CharacterMovement", walkSpeed=speed, runSpeed=speed),
        # None: the spawner's entry, or the dungeon's enemy element, decides.
        comp("Tessivar.Battle.CharacterElementalType", id_="element", Type="None", Level=level),
        comp("Tessivar.Battle.ElementalHealth", initialHealth=health, maximumHealth=health,
             removalOnDeath="Deactivate", delayBeforeRemoval=0.3, model=ref("body"),
             healthBarPrerfab=tpl("EnemyHealthBar"), healthBarPositionOffset=[0, r(radius * 13.5 + 20)],
             damageSound=ref("hitSound")),
        sound("hit", id_="hitSound"),
        comp("TopDown.CharacterHandleWeapon", initialWeapon=tpl(weapon)),
        comp("Tessivar.Battle.ElementalMaterialSwitcher", character=ref("element"),
             materials=element_materials("Enemy"), models=[ref("body")]),
    ]
    if animator:
        components.append(animator)
    body = obj("Body", [renderer("EnemyAir", [radius * 2, 1.6, radius * 2], "Engine.SkinnedMeshRenderer")],
               id="body")
    # On the ground under the body, wider than it: the kind's outline, told apart at a glance beside the
    # element's icon. Not part of the body, so the element's materials and the hit blink leave it alone.
    mark_size = r(radius * 2 * 1.7)
    mark = obj("Mark", [renderer("Mark" + name.removeprefix("Enemy"), [mark_size, 0.1, mark_size])])
    return obj(name, components, [body, mark] + list(extra_children) + [brain_node], layer=ENEMY_LAYER)


def enemy_templates(out):
    enemy_shot_templates(out)
    # While the fuse burns, the ground shows how far the blast will reach.
    reach = 2 * BOMBER_BLAST_RADIUS
    fuse = obj("Fuse", [particles(0.5, play_on_enable=True, loop=True),
                        renderer("BlastWarning", [reach, 0.1, reach])], id="fuse", active=False)
    bomber_animator = comp("Engine.Animator", defaultState="run",
                           states=[{"name": "run", "length": 0.6}, {"name": "attack", "length": 1.2}],
                           transitions=[{"from": "", "trigger": "Attack", "to": "attack", "duration": 0.1}])
    # name, collider radius, health, walking speed, element level, weapon, brain (and the bomber's extras).
    kinds = [
        ("EnemyChaser", 1.5, 120, 8, 0, "ChaserClaws", melee_brain(2.0 + 1.5), {}),
        ("EnemyBrute", 2.2, 320, 7, 2, "BruteFists", melee_brain(2.8 + 2.2), {}),
        ("EnemyShooter", 1.6, 90, 6, 0, "EnemyBlaster", shooter_brain(12), {}),
        ("EnemyGunner", 1.8, 200, 5.5, 2, "EnemyRepeater", shooter_brain(14), {}),
        ("EnemyBomber", 1.4, 60, 10, 0, "BomberFuse", bomber_brain(BOMBER_BLAST_RADIUS, 120, 1.2),
         {"extra_children": [fuse], "animator": bomber_animator}),
    ]
    for name, radius, health, speed, level, weapon, brain_node, extras in kinds:
        out.template(enemy(name, radius, health, speed, level, weapon, brain_node, **extras))


# --- encounter props ---------------------------------------------------------------------------------------

def health_box_template(out):
    out.template(obj("HealthBox", [
        comp("Tessivar.Battle.HealthBox", id_="box", health=400, effect=ref("heal")),
        comp("Engine.BoxCollider", isTrigger=True, size=[3, 1, 3]),
        comp("TopDown.TriggerRelay", triggerLayers=[HERO_LAYER], onEnter=[call("box", "OnHealth")]),
    ], [
        obj("Crate", [renderer("HealthBox", [2, 1, 2]), comp("Rotate_self", speed=90)]),
        obj("Heal", [particles(1.0)], id="heal", active=False),
    ]))


# --- dungeons ----------------------------------------------------------------------------------------------

class Wave:
    """One spawner: what starts it, where it spawns and its entries (delay, template[, element])."""

    def __init__(self, start, spot, entries, radius=3):
        self.start = start
        self.spot = spot
        self.entries = entries
        self.radius = radius


class Room:
    def __init__(self, width, depth, waves, placed=(), health_box=True, pillars=True, floor="Floor"):
        self.width = width
        self.depth = depth
        self.waves = waves
        self.placed = placed  # (template, x, z) relative to the room's centre; the door waits for them
        self.health_box = health_box
        self.pillars = pillars
        self.floor = floor


def C(delay):
    return (delay, "EnemyChaser")


def B(delay):
    return (delay, "EnemyBrute")


def S(delay):
    return (delay, "EnemyShooter")


def G(delay):
    return (delay, "EnemyGunner")


def X(delay):
    return (delay, "EnemyBomber")


# Entries with a delay of -1 wait for the enemy spawned before them to die.
# Every enemy of a dungeon is of its row's enemy element, so that one element counters it best. The first
# two dungeons (the tutorial's) have two rooms; from the third on a dungeon of three rooms grows by its tier.
DUNGEONS = {
    "Dungeon1": dict(title="The Windy Halls", rooms=[
        Room(52, 40, [Wave("Start", (0, 12), [C(0.5), C(1.5), S(1), C(1), X(-1)])]),
        Room(56, 44, [Wave("Trigger", (0, 12), [S(0.5), C(1), C(-1), X(1), C(0.5)]),
                      Wave("AnotherSpawnComplete", (8, 8), [C(0), C(1), X(1.5), C(-1), S(0.5)])],
             placed=[("EnemyShooter", 20, 14)], health_box=False),
    ]),
    "Dungeon2": dict(title="The Burning Stair", rooms=[
        Room(52, 40, [Wave("Start", (0, 12), [C(0.5), S(1), C(1.5), X(1), C(-1), C(0.5)])]),
        Room(60, 44, [Wave("Trigger", (-10, 10), [C(0.5), C(0.5), X(1.5), S(1), C(-1)]),
                      Wave("AnotherSpawnComplete", (0, 10), [C(0), S(0.5), X(1), C(-1), C(0.5), S(0.5)])],
             placed=[("EnemyShooter", 20, 14), ("EnemyShooter", -20, 14)], health_box=False, floor="FloorAlt"),
    ]),
}


# What each tier adds to the one below it: (wave, entry, the index of the entry it replaces or None to add
# it). Waves 0 to 4 are those of `tiered_dungeon`; "guards" are the second room's placed enemies.
TIER_STEPS = [(1, G(0.5), 0), (2, S(0.5), None), (3, G(0.5), 1), (2, G(0.5), None), (3, B(0.5), None),
              (4, G(0.5), None), ("guards", ("EnemyGunner", 0, 18), None), (0, B(-1), None), (4, B(0.5), None)]


def tiered_dungeon(title, tier):
    """Three rooms, with the steps of the first `tier` tiers taken."""
    waves = [
        [C(0.5), S(0.5), C(0.5), X(1), C(-1), C(0.5)],
        [S(0.5), C(0.5), C(0.5), X(-1), C(0.5)],
        [C(0), S(0.5), X(0.5), C(-1)],
        [B(0.5), S(0.5), C(1), X(-1)],
        [B(0), C(0.5), X(1), S(-1), C(0.5)],
    ]
    guards = [("EnemyShooter", 20, 16), ("EnemyShooter", -20, 16)]
    for wave, entry, replaced in TIER_STEPS[:tier]:
        entries = guards if wave == "guards" else waves[wave]
        if replaced is None:
            entries.append(entry)
        else:
            entries[replaced] = entry
    return dict(title=title, rooms=[
        Room(56, 44, [Wave("Start", (0, 12), waves[0])]),
        Room(60, 48, [Wave("Trigger", (-8, 10), waves[1]), Wave("AnotherSpawnComplete", (8, 10), waves[2])],
             placed=guards, floor="FloorAlt"),
        Room(64, 52, [Wave("Trigger", (0, 12), waves[3]), Wave("AnotherSpawnComplete", (0, 10), waves[4])],
             health_box=False),
    ])


# The tiers of Dungeon3 to Dungeon14, tuned with `elements balance`: at tiers 1 and 2 a middling element
# wins some and loses some; from tier 4 on only the counter wins, so the laboratory is the way on.
TIERS = [1, 1, 1, 2, 2, 2, 2, 2, 4, 5, 7, 9]
for number, title in enumerate([
        "The Drowned Vaults", "The Frozen Crypt", "The Molten Forge", "The Granite Deep", "The Shifting Dunes",
        "The Glass Gallery", "The Prism Court", "The Hall of Mirrors", "The Iron Citadel", "The Lodestone Mine",
        "The Storm Spire", "The Buried Cellars"], start=3):
    DUNGEONS[f"Dungeon{number}"] = tiered_dungeon(title, TIERS[number - 3])

WALL = 2
DOORWAY = 10


def dungeon_scene(out, scene_name, index, plan):
    rooms = plan["rooms"]
    objects = [container(), obj("EventSystem", [comp("Engine.EventSystem")])]
    geometry = []
    encounters = []
    route = []
    holds = []
    centres = []
    z = 0.0
    for room in rooms:
        z += room.depth / 2
        centres.append(z)
        z += room.depth / 2
    first = rooms[0]
    start_z = centres[0] - first.depth / 2 + 6
    objects.append(obj("HeroStart", id="heroStart", position=[0, 0, r(start_z)]))
    objects.append(obj("LevelManager", [comp("Tessivar.Battle.LevelManager", config={"asset": "config/game"},
                                             IsFreeze=True, initialSpawnPoint=ref("heroStart"),
                                             playableCharacters=[tpl("Hero")])]))
    objects.append(obj("GameManager", [comp("TopDown.GameManager", id_="game")]))
    objects.append(obj("MainCamera", [
        comp("Engine.Camera", projection="Orthographic", aspect=0.5625),
        comp("TopDown.FollowCamera", offset=[0, 60, 0]),
        comp("TopDown.FollowCameraZoom", width=120)], tag="MainCamera", position=[0, 60, r(start_z)],
        rotation=[90, 0, 0]))

    for k, room in enumerate(rooms):
        zc = centres[k]
        south = zc - room.depth / 2
        north = zc + room.depth / 2
        half = room.width / 2
        prefix = f"Room{k + 1}"
        parts = [obj("Floor", [renderer(room.floor, [room.width, 0.2, room.depth])], position=[0, -0.5, r(zc)])]
        parts.append(box("WestWall", [-half - WALL / 2, 0.5, zc], [WALL, 2, room.depth + WALL], "Wall"))
        parts.append(box("EastWall", [half + WALL / 2, 0.5, zc], [WALL, 2, room.depth + WALL], "Wall"))
        if k == 0:
            parts.append(box("SouthWall", [0, 0.5, south - WALL / 2], [room.width + 2 * WALL, 2, WALL], "Wall"))
        if k == len(rooms) - 1:
            parts.append(box("NorthWall", [0, 0.5, north + WALL / 2], [room.width + 2 * WALL, 2, WALL], "Wall"))
        else:
            span = max(room.width, rooms[k + 1].width) + 2 * WALL
            piece = (span - DOORWAY) / 2
            offset = DOORWAY / 2 + piece / 2
            parts.append(box("NorthWallWest", [-offset, 0.5, north], [piece, 2, WALL], "Wall"))
            parts.append(box("NorthWallEast", [offset, 0.5, north], [piece, 2, WALL], "Wall"))
        if room.pillars:
            for side, x in (("West", -half + 6), ("East", half - 6)):
                parts.append(box(f"Pillar{side}", [x, 0.5, south + 6], [3, 2, 3], "Pillar"))
        parts.append(obj("Torches", children=[
            obj(f"Torch{i}", [renderer("Torch", [1, 1, 1]), particles(2, loop=True)],
                position=[r(x), 1, r(zc + dz)])
            for i, (x, dz) in enumerate([(-half + 1.5, 0), (half - 1.5, 0)])]))
        geometry.append(obj(prefix, children=parts))

        # Encounters: the room's spawners, its placed enemies and the way out.
        room_parts = []
        spawner_ids = []
        entry_z = south + 6
        if k > 0:
            route.append([0, 0, r(south)])
            route.append([0, 0, r(entry_z + 2)])
        for w, wave in enumerate(room.waves):
            sid = f"{prefix.lower()}Wave{w + 1}"
            spawner_ids.append(sid)
            fields = {"objects": [
                {"delay": e[0], "objectTemplate": tpl(e[1]), "type": e[2] if len(e) > 2 else "None"}
                for e in wave.entries],
                "spawnType": wave.start, "spawnPoint": ref(sid + "Point"), "spawnPointRadius": wave.radius,
                "spawnEffect": tpl("SpawnEffect")}
            children = [obj("SpawnPoint", [renderer("SpawnMark", [2, 0.1, 2])], id=sid + "Point",
                            position=[r(wave.spot[0]), 0, r(wave.spot[1])])]
            if wave.start == "Trigger":
                fields["trigger"] = ref(sid + "Area")
                # Just inside the doorway: the hero walking in starts the room.
                children.append(area("EntryArea", [0, 0, r(entry_z - zc)], [DOORWAY + 4, 2, 6], [HERO_LAYER],
                                     id=sid + "Area"))
            elif wave.start == "AnotherSpawnComplete":
                fields["anotherSpawner"] = ref(spawner_ids[w - 1])
            room_parts.append(obj(f"Wave{w + 1}", [comp("Tessivar.Battle.Spawner", id_=sid, **fields)], children))
        placed_ids = []
        for p, (template, x, dz) in enumerate(room.placed):
            pid = f"{prefix.lower()}Guard{p + 1}"
            placed_ids.append(pid)
            room_parts.append({"instance": template, "name": f"Guard{p + 1}", "id": pid,
                               "position": [r(x), 0, r(dz)]})
        centre = [0, 0, r(zc)]
        holds.append(len(route))
        route.append(centre)
        if k < len(rooms) - 1:
            if room.health_box:
                room_parts.append({"instance": "HealthBox", "name": "HealthBox",
                                   "position": [0, 0, r(room.depth / 2 - 6)]})
                route.append([0, 0, r(north - 6)])
            door_id = f"{prefix.lower()}Door"
            next_south = north
            room_parts.append(obj("Door", [
                comp("Engine.Animator", defaultState="closed",
                     states=[{"name": "closed"}, {"name": "open", "length": 0.5}, {"name": "close", "length": 0.5}]),
                comp("Tessivar.Battle.Door", id_=door_id, arrow=ref(door_id + "Arrow"),
                     enemies=[ref(i) for i in placed_ids], spawners=[ref(i) for i in spawner_ids],
                     closingTrigger=ref(door_id + "Closing")),
                renderer("Door", [DOORWAY, 2, 0.6]),
            ], [
                obj("Arrow", [renderer("Arrow", [2, 0.3, 3])], id=door_id + "Arrow", active=False,
                    position=[0, 1.5, -4]),
                # Past the door, in the next room: the hero standing there closes it behind.
                area("ClosingArea", [0, 0, 4.5], [DOORWAY, 2, 3], [HERO_LAYER], id=door_id + "Closing"),
            ], position=[0, 0, r(next_south - zc)]))
        else:
            finish_id = "finish"
            room_parts.append(obj("Finish", [
                comp("Tessivar.Battle.Finish", trigger=ref(finish_id + "Area"),
                     finishedSpawner=ref(spawner_ids[-1]), arrow=ref(finish_id + "Arrow")),
            ], [
                area("FinishArea", [0, 0, 0], [10, 2, 6], [HERO_LAYER], id=finish_id + "Area"),
                obj("Mark", [renderer("Finish", [10, 0.1, 6])]),
                obj("Arrow", [renderer("Arrow", [2, 0.3, 3]), comp("Rotate_self", speed=120)],
                    id=finish_id + "Arrow", active=False, position=[0, 1.5, 0]),
            ], position=[0, 0, r(room.depth / 2 - 8)]))
            route.append([0, 0, r(north - 8)])
        encounters.append(obj(prefix, children=room_parts, position=[0, 0, r(zc)]))

    objects.append(obj("Geometry", children=geometry))
    objects.append(obj("Encounters", children=encounters))
    objects.append(obj("BotRoute", [comp("Tessivar.Battle.BotRoute", waypoints=route, holdPoints=holds)]))
    objects.extend(battle_hud(plan["title"], index))
    objects.append(physics_rules())
    out.scene(scene_name, objects)


def screen_plate(title, tint, children, bottom):
    """A battle screen's drawn plate from `bottom` up to its title on a ribbon of `tint`, holding `children`
    (placed around the screen's middle, as without the plate)."""
    top = 680
    middle = (top + bottom) // 2
    for child in children:
        child["position"][1] -= middle
    ribbon = image("TitleRibbon", [0, 575 - middle], [860, 170], sprite="title_ribbon", color=tint,
                   children=[label("Title", [0, 5], [780, 110], title)])
    return image("Plate", [0, middle], [960, top - bottom], sprite="screen_plate", children=[ribbon] + children)


def battle_hud(title, index):
    """The battle's screens in one canvas, the music, and the GUI manager that switches them."""
    # On a phone the hint speaks of the touch joystick instead of keys.
    how_to_play = label("HowToPlay", [0, -190], [900, 160],
                        "Move with WASD, the arrows or a stick\nYour hero fires by itself\nEnter, Space or A: Fight!")
    how_to_play["components"].append(comp(
        "Engine.TouchText",
        touchText="Put a thumb down on the field and drag to move\nYour hero fires by itself\nTap Fight! to start"))
    start = obj("StartScreen", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.45]),
                                comp("Tessivar.Battle.UI.UIStart", id_="start", readyText=ref("ready"))], [
        screen_plate(title, [0.25, 0.45, 0.9, 1], [
            label("Subtitle", [0, 430], [900, 60], f"Dungeon {index + 1}"),
            label("Ready", [0, 120], [700, 160], "Ready?", id="ready"),
            how_to_play,
            button("StartButton", [0, -420], [420, 150], "Fight!", sprite="button_start",
                   on_click=[call("start", "Complete")]),
        ], -540),
    ], id="startScreen")
    victory = obj("VictoryScreen", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.6]),
                                    comp("Tessivar.Battle.UI.UIVictory", rewardIcon=ref("rewardIcon"),
                                         rewardCount=ref("rewardCount"), coins=ref("coins"), xp=ref("xp"),
                                         continueBtn=ref("victoryContinue"), battleMusic=ref("battleMusic"),
                                         winMusic=ref("winMusic"),
                                         confetti=[ref("confetti1"), ref("confetti2"), ref("confetti3")])], [
        screen_plate("Victory!", [0.85, 0.6, 0.1, 1], [
            image("RewardIcon", [-80, 250], [160, 160], id="rewardIcon"),
            label("RewardCount", [90, 250], [160, 80], "", id="rewardCount"),
            label("CoinsLabel", [-150, 50], [300, 70], "Coins"),
            label("Coins", [150, 50], [300, 70], "", id="coins"),
            label("XpLabel", [-150, -50], [300, 70], "XP"),
            label("Xp", [150, -50], [300, 70], "", id="xp"),
            button("ContinueButton", [0, -420], [420, 150], "Continue", sprite="button_continue",
                   id="victoryContinue"),
        ], -540),
        obj("Confetti", children=[
            obj(f"Confetti{i + 1}", [rect([10, 10]), particles(2.5, play_on_enable=False)], id=f"confetti{i + 1}",
                position=[x, 700, 0]) for i, x in enumerate([-350, 0, 350])]),
    ], id="victory", active=False)
    second = obj("SecondChanceScreen", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.6]),
                                        comp("Tessivar.Battle.UI.UITryAgain", fill=ref("chanceFill"),
                                             seconds=ref("chanceSeconds"), time=5, resurrectBtn=ref("revive"),
                                             losePanel=ref("defeat"))], [
        screen_plate("Second chance", [0.2, 0.62, 0.4, 1], [
            obj("Fill", [rect([300, 300]), comp("Engine.Image", sprite="ring", color=[0.3, 0.9, 0.5, 1],
                                                 fillMethod="Radial", raycastTarget=False)],
                # Over the square fill: the plate's corners and a dark middle, so that the fill shows as a
                # ring running down around the seconds.
                [image("Face", [0, 0], [300, 300], sprite="countdown_face", children=[
                    label("Seconds", [0, 0], [200, 120], "5", id="chanceSeconds")])], id="chanceFill",
                position=[0, 150, 0]),
            button("ReviveButton", [0, -300], [420, 150], "Revive", sprite="button_revive", id="revive"),
        ], -420),
    ], id="secondChance", active=False)
    defeat = obj("DefeatScreen", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.7]),
                                  comp("Tessivar.Battle.UI.UILose", continueBtn=ref("defeatContinue"),
                                       battleMusic=ref("battleMusic")),
                                  sound("defeat", play_on_enable=True, group="Music")], [
        screen_plate("Defeat", [0.75, 0.18, 0.15, 1], [
            label("Hint", [0, 330], [900, 70], "Try another element"),
            button("ContinueButton", [0, 80], [420, 150], "Continue", sprite="button_continue",
                   id="defeatContinue"),
        ], -40),
    ], id="defeat", active=False)
    pause = obj("PauseScreen", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.6]),
                                comp("Tessivar.Battle.UI.UIPause", backBtn=ref("pauseBack"),
                                     exitBtn=ref("pauseExit"))], [
        screen_plate("Paused", [0.4, 0.45, 0.6, 1], [
            button("BackButton", [0, 200], [420, 150], "Resume", sprite="button_resume", id="pauseBack", back=True),
            button("ExitButton", [0, -50], [420, 150], "Leave", sprite="button_exit", id="pauseExit"),
            button("SettingsButton", [0, -300], [420, 150], "Settings",
                   on_click=[call("settings", "SetActive", True)]),
        ], -430),
    ], id="pause", active=False)
    # The fight's fixed display in the upper left corner, whatever the window's shape.
    upper_left = corner(0, 1)
    status = obj("Status", [rect([440, 190], **upper_left),
                            comp("Tessivar.Battle.UI.UIBattleStatus", healthFill=ref("heroHealthFill"),
                                 healthText=ref("heroHealth"), enemiesText=ref("enemiesLeft"),
                                 roomsText=ref("roomsCleared"))], [
        image("HealthBack", [0, 60], [420, 50], color=[0.15, 0.05, 0.05, 0.85], children=[
            obj("Fill", [rect([412, 42]), comp("Engine.Image", color=[0.85, 0.2, 0.2, 1], fillMethod="Horizontal",
                                                raycastTarget=False)],
                [label("Health", [0, 0], [300, 40], "", id="heroHealth")], id="heroHealthFill"),
        ]),
        label("EnemiesLeft", [0, -5], [420, 46], "", id="enemiesLeft"),
        label("RoomsCleared", [0, -60], [420, 46], "", id="roomsCleared"),
    ], position=[-300, 840, 0])
    hud = canvas("Hud", [
        obj("HealthBars", [full_rect()], tag="HealthBar"),
        status,
        # Esc and Start pause; the arrows that steer the hero must not put a focus on it.
        button("PauseButton", [470, 880], [110, 110], sprite="icon_pause",
               on_click=[call("game", "TogglePause")], rect_fields=corner(1, 1), focusable=False),
        start, victory, second, defeat, pause,
        {"instance": "SettingsScreen", "id": "settings"},
    ], components=[comp("TopDown.GUIManager", screens=[
        {"name": "pause", "screen": ref("pause")},
        {"name": "death", "screen": ref("secondChance")},
        {"name": "win", "screen": ref("victory")},
    ], deathScreenDelay=1)])
    music = [
        obj("BattleMusic", [sound("battle_theme", play_on_enable=True, loop=True, group="Music")],
            id="battleMusic"),
        obj("WinMusic", [sound("victory_fanfare", group="Music")], id="winMusic"),
    ]
    return [hud] + music


# --- the loading screen and the launcher -------------------------------------------------------------------

def loading_scene(out):
    out.scene("LoadingScreen", [
        obj("LoadingScreen", [comp("TopDown.LoadingScreen", minimumDuration=1.0)]),
        canvas("Canvas", [
            obj("Backdrop", [full_rect(), comp("Engine.Image", color=[0.06, 0.07, 0.1, 1], raycastTarget=False)]),
            label("Title", [0, 200], [800, 100], "Loading..."),
            image("BarBack", [0, 0], [720, 40], color=[0.2, 0.22, 0.28, 1], children=[
                obj("Fill", [rect([700, 28]), comp("Engine.Image", color=[0.3, 0.8, 1.0, 1], fillMethod="Horizontal",
                                                    fillAmount=0, raycastTarget=False)], id="fill")]),
            label("Percent", [0, -80], [300, 70], "0%", id="percent"),
        ], components=[comp("Tessivar.Battle.UI.UILoadingProgress", fill=ref("fill"), percentTxt=ref("percent"))]),
    ])


def launcher_scene(out):
    buttons = []
    entries = []
    for i, element in enumerate(ELEMENTS):
        column, row = i % 4, i // 4
        bid = "launch" + element
        buttons.append(button(element, [-390 + column * 260, -100 - row * 180], [230, 140], element,
                              color=ELEMENT_COLORS[element] + [1], id=bid))
        entries.append({"type": element, "btn": ref(bid)})

    def field(name, fid, y, text, caption):
        return obj(name, [rect([500, 90]), comp("Engine.Image", color=[0.15, 0.16, 0.2, 1]),
                          comp("Engine.InputField", text=text)],
                   [label("Caption", [-420, 0], [300, 70], caption)], id=fid, position=[120, y, 0])

    out.scene("Launcher", [
        container(),
        obj("EventSystem", [comp("Engine.EventSystem")]),
        canvas("Canvas", [
            obj("Backdrop", [full_rect(), comp("Engine.Image", color=[0.08, 0.09, 0.12, 1], raycastTarget=False)]),
            label("Title", [0, 800], [900, 100], "Level launcher"),
            field("AccountLevel", "account", 560, "1", "Account level"),
            field("ElementalLevel", "elemental", 430, "1", "Element level"),
            field("LevelNumber", "level", 300, "Dungeon1", "Scene"),
            label("Hint", [0, 120], [900, 60], "Any button loads the scene named above"),
        ] + buttons),
        obj("Launcher", [comp("Tessivar.MainMenu.MainMenu", buttons=entries, accountLevel=ref("account"),
                              elementalLevel=ref("elemental"), levelNumber=ref("level"))]),
    ])


# --- the menu ----------------------------------------------------------------------------------------------

def element_card(out):
    models = []
    items = []
    for element in ELEMENTS:
        mid = element.lower()
        models.append(obj(element + "Model", [renderer(element, [1, 1, 1])],
                          id=mid, scale=[60, 60, 60], active=False))
        items.append({"element": element, "item": ref(mid)})
    out.template(obj("ElementCard", [
        rect([200, 260]),
        comp("Tessivar.MainMenu.UIElementItem", id_="card", container=ref("body"), drag=ref("body"),
             count=ref("level"), title=ref("name"), owned=ref("owned"),
             target={"xMin": -2, "xMax": 3, "yMin": 1, "yMax": 6}, itemsByElement=items),
    ], [obj("Body", [
        rect([200, 260]),
        comp("Engine.Image", sprite="card_back"),
        comp("Tessivar.MainMenu.TSDrag", onBeginDrag=[call("card", "OnStartDrag")],
             onEndDrag=[call("card", "OnEndDrag")], onClick=[call("card", "OnClickPointer")]),
    ], [label("Name", [0, 100], [180, 36], "", id="name"),
        label("Level", [-45, -100], [100, 36], "Lv.1", id="level"),
        label("Count", [55, -100], [80, 36], "", id="owned")] + models, id="body")]))


def upgrade_panel(out):
    def block(name, bid, y, title=None, icon=None):
        return obj(name, [rect([900, 110])], [
            label("Title", [-250, 0], [220, 50], title or "", id=bid + "Title"),
            image("Icon", [-410, 0], [90, 90], sprite=icon, id=bid + "Icon"),
            label("To", [100, 0], [200, 50], "", id=bid + "To"),
            label("From", [320, 0], [200, 50], "", id=bid + "From"),
        ], id=bid, position=[0, y, 0])

    def panel_block(bid):
        return {"panel": ref(bid), "title": ref(bid + "Title"), "icon": ref(bid + "Icon"),
                "damageTo": ref(bid + "To"), "damageFrom": ref(bid + "From")}

    out.template(obj("UpgradePanel", [
        full_rect(),
        comp("Engine.Image", color=[0.05, 0.06, 0.09, 0.95]),
        comp("Tessivar.MainMenu.UIUpgradePanel", title=ref("title"), count=ref("level"), icon=ref("icon"),
             needCountProgress=ref("progress"), needCountTxt=ref("progressText"), baseElementPanel=ref("base"),
             consistOfPanel=ref("consistOf"), consistOfLeft=ref("left"), consistOfRight=ref("right"),
             damageTo=panel_block("to"), damageFrom=panel_block("from"), common=panel_block("common"),
             closeBtn=ref("close"), upgradeBtn=ref("upgrade"), price=ref("price")),
    ], [
        label("Title", [0, 900], [400, 60], "", id="title"),
        label("Level", [0, 840], [200, 40], "", id="level"),
        image("Icon", [-300, 870], [100, 100], id="icon"),
        image("ProgressBack", [0, 700], [404, 34], color=[0.2, 0.2, 0.25, 1], children=[
            obj("Progress", [rect([400, 30]), comp("Engine.Image", color=[0.3, 0.8, 1.0, 1], fillMethod="Horizontal",
                                                    raycastTarget=False)], id="progress")]),
        label("ProgressText", [0, 650], [200, 40], "", id="progressText"),
        label("BasePanel", [0, 500], [500, 80], "Base element", id="base"),
        obj("ConsistOfPanel", [rect([500, 100])], active=False, children=[
            label("Caption", [0, 80], [400, 40], "Made of"),
            image("Left", [-100, 0], [90, 90], id="left"),
            label("Plus", [0, 0], [60, 60], "+"),
            image("Right", [100, 0], [90, 90], id="right"),
        ], id="consistOf", position=[0, 380, 0]),
        label("DamageCaption", [0, 300], [900, 40], "Damage dealt / taken"),
        block("DamageTo", "to", 200),
        block("DamageFrom", "from", 50),
        block("Common", "common", -100, "All others", "icon_common"),
        button("CloseButton", [400, 800], [100, 100], "X", sprite="icon_close", id="close", back=True),
        obj("UpgradeButton", [rect([300, 120]), comp("Engine.Image", sprite="button_upgrade"),
                              comp("Engine.Button")], [
            label("Caption", [0, 30], [260, 40], "Upgrade"),
            label("Price", [0, -20], [200, 50], "", id="price"),
        ], id="upgrade", position=[0, -700, 0]),
    ], active=False))


def settings_screen(out):
    """The settings screen, in the menu and in every dungeon: rows of a caption and its controls, all inside
    the reference size so that they show on a window of any shape. It opens by being switched on."""
    def volume_row(name, y, caption, value_id, method):
        return obj(name, [rect([900, 130])], [
            label("Caption", [-250, 0], [380, 70], caption),
            button("Down", [80, 0], [110, 110], "-", on_click=[call("settings", method + "Down")]),
            label("Value", [230, 0], [160, 70], "", id=value_id),
            button("Up", [380, 0], [110, 110], "+", on_click=[call("settings", method + "Up")]),
        ], position=[0, y, 0])

    def toggle_row(name, y, caption, value_id, method, rid=None):
        toggle = button("Toggle", [230, 0], [300, 110], "Off", on_click=[call("settings", method)])
        toggle["children"][0]["id"] = value_id
        ids = {"id": rid} if rid else {}
        return obj(name, [rect([900, 130])], [label("Caption", [-250, 0], [380, 70], caption), toggle],
                   position=[0, y, 0], **ids)

    out.template(obj("SettingsScreen", [
        full_rect(),
        comp("Engine.Image", color=[0.05, 0.06, 0.09, 0.96]),
        comp("Tessivar.MainMenu.UISettings", id_="settings", musicValue=ref("music"), effectsValue=ref("effects"),
             contrastValue=ref("contrast"), fullscreenValue=ref("fullscreen"), fullscreenRow=ref("fullscreenRow")),
    ], [
        label("Title", [0, 600], [600, 90], "Settings"),
        volume_row("Music", 380, "Music", "music", "Music"),
        volume_row("Effects", 220, "Effects", "effects", "Effects"),
        toggle_row("HighContrast", 60, "High contrast", "contrast", "ToggleHighContrast"),
        toggle_row("Fullscreen", -100, "Full screen", "fullscreen", "ToggleFullscreen", rid="fullscreenRow"),
        button("DoneButton", [0, -450], [420, 150], "Done", on_click=[call("screen", "SetActive", False)],
               back=True),
    ], id="screen", active=False))


def tutorial_list(name, lid, children, blocks=True):
    """A step's list object. While it shows, it covers the window, unseen, and takes every tap that misses the
    controls in it, so the player can only follow the highlight; the steps that send the player to fight
    leave the whole menu free."""
    if not blocks:
        return obj(name, children=children, id=lid, active=False)
    return obj(name, [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0])], children, id=lid, active=False)


def lab_slot(name, cid, position, sprite):
    """A laboratory slot: its plate, holding the card that fills it (hidden while the slot is empty)."""
    return image(name + "Plate", position, [230, 290], sprite=sprite, children=[
        {"instance": "ElementCard", "name": name, "id": cid, "active": False, "position": [0, 0, 0]}])


def shown_card(name, cid):
    """An element card the tutorial shows: a picture, not a card to drag."""
    return obj(name + "Picture", [rect([0, 0]), comp("Engine.CanvasGroup", blocksRaycasts=False)],
               [{"instance": "ElementCard", "name": name, "id": cid, "position": [0, 0, 0]}],
               position=[0, 600, 0])


def tutorial_button(name, position, size, step, text=None, wide_position=None):
    """`wide_position`: where it goes instead in a wide window (over a card that moves there)."""
    extra = [wide([0.5, 0.5], wide_position)] if wide_position else []
    return button(name, position, size, text, sprite="tutorial_hand" if text is None else "button_ok",
                  color=[1, 1, 1, 0.35] if text is None else None, on_click=[call("tutorial", step)],
                  extra_components=extra)


def hint(text, y=200):
    return label("Hint", [0, y], [900, 80], text)


def main_scene(out):
    # Canvas points of the menu's controls; the tutorial's hands lie over them. In a wide window the cards
    # move left so that all fourteen (two pages, eight columns) sit in the middle, and the hands go with them.
    fire_card, ice_card = [-300, -600], [-80, -600]
    card_x = [x - 470 for x in (fire_card[0], ice_card[0])]

    def left(x, y):
        """The status bar's left half: in a wide window it keeps its place from the upper left corner."""
        return wide([0, 1], [x + 500, y - 1000])

    def right(x, y):
        return wide([1, 1], [x - 500, y - 1000])
    lab_button, close_button, upgrade_button = [400, -300], [400, 800], [0, -700]
    effects = obj("Effects", children=[
        obj("Premerge", [particles(2)], id="premerge", active=False, position=[0.5, 0, 3.5]),
        obj("MergeFlash", [particles(1)], id="mergeFlash", active=False, position=[0.5, 0, 3.5]),
        obj("MergeRing", [particles(2, loop=True)], id="mergeRing", active=False, position=[0.5, 0, 3.5]),
        obj("TargetGlow", [particles(1, loop=True)], id="targetGlow", active=False, position=[0.5, 0, 3.5]),
        obj("TargetRing", [renderer("Arrow", [3, 0.1, 3])], id="targetRing", active=False,
            position=[0.5, -0.4, 3.5]),
        obj("PrevExperiment", [particles(0.8)], id="prevExperiment", active=False, position=[0, 0, 2]),
        obj("LabSmoke", [particles(1.8)], id="labSmoke", active=False, position=[-1, 0, 2]),
        obj("LabSparks", [particles(1.8)], id="labSparks", active=False, position=[1, 0, 2]),
        obj("LabLight", [renderer("LabLight", [4, 0.1, 4])], id="labLight", active=False, position=[0, -0.4, 2]),
    ])
    hero = obj("Hero", [
        comp("Engine.Animator", defaultState="idle",
             states=[{"name": "idle", "length": 2}, {"name": "gangnam", "length": 1.5},
                     {"name": "merge", "length": 2}, {"name": "start", "length": 1}]),
        comp("Tessivar.Battle.CharacterElementalType", Type="Fire", Level=0),
        comp("Tessivar.Battle.ElementalMaterialSwitcher", character=ref("hero"), materials=element_materials(),
             models=[ref("heroSkin")]),
    ], [obj("Skin", [renderer("Fire", [2.4, 2, 2.4], "Engine.SkinnedMeshRenderer")], id="heroSkin")],
        id="hero", position=[0.5, 0, 3.5])
    menu = obj("Menu", [comp(
        "Tessivar.MainMenu.UIMainMenu", creationPanel=ref("creation"), laboratory=ref("laboratory"),
        upgradePanel=ref("panel"), laboratoryModel=ref("labRoom"), elementalModel=ref("hero"),
        laboratoryOpenBtn=ref("labOpen"), laboratoryCloseBtn=ref("labClose"), lobbyModel=ref("lobby"),
        accountLevel=ref("accountLevel"), coins=ref("coins"), nextEnemyElement=ref("nextEnemy"),
        elementalMaterial=ref("hero"), elementalAnimator=ref("hero"), elementalType=ref("hero"),
        elementsContainer=ref("cards"), elementPrefab=tpl("ElementCard"), helpBtn=ref("help"),
        labElementLeft=ref("leftSlot"), labElementRight=ref("rightSlot"), labElementResult=ref("result"),
        helpElementResult=ref("helpResult"), laboratoryLight=ref("labLight"), revertLab=ref("revert"),
        eventSystem=ref("events"), mergeSound=ref("mergeSound"), experimentSound=ref("experimentSound"),
        timeToHelp=ref("timeToHelp"), timerSubstrate=ref("timer"), premergeEffects=[ref("premerge")],
        mergeEffect=[ref("mergeFlash"), ref("mergeRing")], targetEffect=[ref("targetGlow"), ref("targetRing")],
        prevExperimentEffect=[ref("prevExperiment")], laboratoryEffects=[ref("labSmoke"), ref("labSparks")],
        tutorialItem=ref("tutorialWater"), tutorialItem2=ref("tutorialFire"))], id="menu")

    def ui_canvas(name, children, sort_order=0):
        # Scaled to world units (one canvas unit is 0.01), so that a dragged card's world position can be
        # tested against the hero area.
        return obj(name, [rect([0, 0]), comp("Engine.Canvas", referenceSize=[1000, 2000], scaleMode="Expand",
                                                sortOrder=sort_order)],
                   children, scale=[0.01, 0.01, 0.01])

    main_canvas = ui_canvas("Canvas", [
        label("AccountLevel", [-400, 960], [150, 40], "Lv.1", id="accountLevel", extra_components=[left(-400, 960)]),
        image("CoinIcon", [-110, 960], [40, 40], sprite="icon_coin", extra_components=[left(-110, 960)]),
        label("Coins", [0, 960], [150, 40], "0", id="coins", extra_components=[left(0, 960)]),
        label("NextEnemyCaption", [270, 960], [200, 40], "Next enemy", extra_components=[right(270, 960)]),
        image("NextEnemy", [400, 960], [60, 60], id="nextEnemy", extra_components=[right(400, 960)]),
        button("HelpButton", [-400, 860], [100, 100], sprite="icon_gift", id="help",
               extra_components=[left(-400, 860)]),
        obj("Timer", [rect([160, 60]), comp("Engine.Image", sprite="timer_back", raycastTarget=False), left(-250, 860)],
            [obj("TimeToHelp", [rect([140, 40]), comp("Engine.TextLabel", raycastTarget=False)], id="timeToHelp")],
            id="timer", position=[-250, 860, 0]),
        button("SettingsButton", [250, 860], [100, 100], sprite="icon_settings",
               on_click=[call("settings", "SetActive", True)], extra_components=[right(250, 860)]),
        obj("CreationPanel", [rect([1000, 2000])], [
            label("Hint", [0, -420], [900, 50], "Drag a card onto the hero to fight"),
            button("LaboratoryButton", lab_button, [150, 100], "Lab", sprite="icon_laboratory",
                   id="labOpen"),
            # The lobby's way back, which Esc and B press: leaving the game, asked once.
            button("QuitButton", [400, 860], [140, 80], "Quit", on_click=[call("quit", "Open")], back=True,
                   id="quitButton"),
        ], id="creation"),
        obj("Laboratory", [rect([1000, 2000])], [
            label("Title", [0, 880], [600, 60], "Laboratory"),
            label("Hint", [0, 120], [900, 50], "Tap two elements to combine them"),
            button("CloseButton", close_button, [100, 100], "X", sprite="icon_close", id="labClose", back=True),
            button("RevertButton", [400, 0], [100, 100], "<", sprite="icon_revert", id="revert"),
            # Each slot's plate shows it empty; the card put in it covers the plate.
            lab_slot("LeftSlot", "leftSlot", [-250, 300], "lab_slot"),
            label("Plus", [0, 300], [120, 120], "+"),
            lab_slot("RightSlot", "rightSlot", [250, 300], "lab_slot"),
            lab_slot("Result", "result", [0, 600], "lab_result"),
        ], id="laboratory", active=False),
        # The cards scroll sideways, a page of two rows of four at a time, across the window's width; the
        # first card stays where the tutorial's hands point.
        obj("CardList", [
            rect([0, 535], anchorMin=[0, 0.5], anchorMax=[1, 0.5]),
            comp("Engine.Image", color=[0, 0, 0, 0]),
            comp("Engine.RectMask"),
            comp("Engine.ScrollView", content=ref("cards"), step=220),
        ], [
            # Moved as a whole in a wide window, so that the list's scrolling of the cards stays as it is.
            obj("Place", [rect([0, 0]), wide([0.5, 0.5], [card_x[0] - fire_card[0], 0])], [
                obj("Cards", [rect([900, 600]),
                              comp("Tessivar.MainMenu.UICardGrid", spacing=[220, 270], columns=4, rows=2)],
                    id="cards", position=[-300, -600 + 732.5, 0]),
            ]),
        ], id="cardList", position=[0, -732.5, 0]),
        {"instance": "ElementCard", "name": "HelpResult", "id": "helpResult", "active": False,
         "position": [0, -250, 0]},
        {"instance": "UpgradePanel", "id": "panel"},
        obj("QuitPanel", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.75])], [
            label("Title", [0, 250], [900, 100], "Quit the game?"),
            # In the middle, so that the first key or button press stays in the game.
            button("KeepPlaying", [0, 0], [420, 150], "Keep playing", on_click=[call("quit", "Close")], back=True),
            button("QuitGame", [0, -250], [420, 150], "Quit", on_click=[call("quit", "Quit")]),
        ], id="quitPanel", active=False),
        {"instance": "SettingsScreen", "id": "settings"},
    ])
    steps = [
        ("Start", "t01", [hint("Welcome! Every element is strong against some and weak against others."),
                          tutorial_button("Next", [0, 0], [300, 120], "Tutorial_ClickOnFire", "Next")]),
        ("ClickFire", "t02", [hint("Tap the Fire card", -380),
                              tutorial_button("OnFireCard", fire_card, [200, 260], "Tutorial_WeakWater",
                                              wide_position=[card_x[0], fire_card[1]])]),
        ("WeakToWater", "t03", [hint("Fire is weak to Water: craft Water to fight what Fire cannot", -180),
                                tutorial_button("Ok", [0, -300], [300, 120], "Tutorial_CloseUpgrade", "Ok")]),
        ("WeakToWaterArrow", "t03b", [image("Arrow", [-200, 200], [120, 120], sprite="tutorial_arrow")], False),
        ("CloseUpgrade", "t04", [hint("Close the panel", 650),
                                 tutorial_button("OnClose", close_button, [100, 100], "Tutorial_GoToLaboratory")]),
        ("GoToLaboratory", "t05", [hint("Open the laboratory", -180),
                                   tutorial_button("OnLaboratory", lab_button, [150, 100], "Tutorial_ClickFireLab")]),
        ("ClickFireLab", "t06", [hint("Tap Fire", -380),
                                 tutorial_button("OnFireCard", fire_card, [200, 260], "Tutorial_ClickIceLab",
                                                 wide_position=[card_x[0], fire_card[1]])]),
        ("ClickIceLab", "t07", [hint("Now tap Ice", -380),
                                tutorial_button("OnIceCard", ice_card, [200, 260], "Tutorial_YourHaveWater",
                                                wide_position=[card_x[1], ice_card[1]])]),
        ("YourHaveWater", "t08", [
            hint("Fire and Ice make Water!", 820),
            shown_card("WaterCard", "tutorialWater"),
            tutorial_button("Ok", [0, -300], [300, 120], "Tutorial_CloseLab", "Ok")]),
        ("CloseLab", "t09", [hint("Close the laboratory", 650),
                             tutorial_button("OnClose", close_button, [100, 100], "Tutorial_LetsFight")]),
        ("LetsFight", "t10", [hint("Drag a card onto the hero to enter the dungeon", 0)], False),
        ("LetsFightArrow", "t10b", [image("Arrow", [50, 100], [120, 120], sprite="tutorial_arrow")], False),
        ("ReceivedFire", "t11", [
            hint("You won! The dungeon paid you Fire cards", 820),
            shown_card("FireCard", "tutorialFire"),
            tutorial_button("Ok", [0, -300], [300, 120], "Tutorial_UpgradeFire", "Ok")]),
        ("UpgradeFire", "t12", [hint("Upgrade Fire: it hits harder and takes less", -520),
                                tutorial_button("OnUpgrade", upgrade_button, [300, 120], "Tutorial_CloseUpgrade2")]),
        ("CloseUpgrade2", "t13", [hint("Close the panel", 650),
                                  tutorial_button("OnClose", close_button, [100, 100], "Tutorial_LetsFight2")]),
        ("LetsFight2", "t14", [hint("Drag a card onto the hero: the next dungeon waits", 0)], False),
    ]
    lists = {"tutorialStart": ["t01"], "tutorialClickFire": ["t02"], "tutorialWeakToWater": ["t03", "t03b"],
             "tutorialCloseUpgrade": ["t04"], "tutorialGoTolaboratory": ["t05"], "tutorialClickFireLab": ["t06"],
             "tutorialClickIceLab": ["t07"], "tutorialYourHaveWater": ["t08"], "tutorialCloseLab": ["t09"],
             "tutorialLetsFight": ["t10", "t10b"], "tutorialReceivedFire": ["t11"],
             "tutorialUpgradeFire": ["t12"], "tutorialCloseUpgrade2": ["t13"], "tutorialLetsFight2": ["t14"]}
    tutorial = obj("Tutorial", [comp("Tessivar.MainMenu.UITutorial", id_="tutorial", upgradePanel=ref("panel"),
                                     mainMenu=ref("menu"),
                                     **{key: [ref(i) for i in ids] for key, ids in lists.items()})])
    tutorial_canvas = ui_canvas("TutorialCanvas", [tutorial_list(*step) for step in steps], sort_order=10)
    # Above the tutorial's lists, which would otherwise cover its Ok; it hides again before the tutorial
    # goes on.
    message_canvas = ui_canvas("MessageCanvas", [
        obj("LoadFailedPanel", [full_rect(), comp("Engine.Image", color=[0, 0, 0, 0.75])], [
            label("Title", [0, 250], [900, 100], "The dungeon could not be opened."),
            label("Detail", [0, 130], [900, 60], "Your cards and progress are kept."),
            button("Ok", [0, -100], [420, 150], "Ok", on_click=[call("loadFailed", "Close")], back=True),
        ], id="loadFailedPanel", active=False),
    ], sort_order=20)

    # The floor reaches past the sides of the widest standard window (2560 x 1080 shows 47.4 units across
    # at the camera's height of 20), so a landscape menu has no black bands beside it.
    lobby_floor = [48, 0.2, 22]
    out.scene("Main", [
        container(),
        obj("EventSystem", [comp("Engine.EventSystem")], id="events"),
        obj("LobbyCamera", [comp("Engine.Camera", orthographicSize=10, aspect=0.5625)], tag="MainCamera",
            position=[0, 30, 0], rotation=[90, 0, 0]),
        obj("Lobby", [renderer("Lobby", lobby_floor)], [
            obj("Pedestal", [renderer("Pedestal", [4, 0.4, 4])], position=[0.5, -0.3, 3.5]),
            obj("Torches", children=[obj(f"Torch{i}", [renderer("Torch", [0.6, 1, 0.6]), particles(2, loop=True)],
                                         position=[x, 0, 6]) for i, x in enumerate([-3.5, 4.5])]),
        ], id="lobby", position=[0, -1, 0]),
        obj("LaboratoryRoom", [renderer("Lobby", lobby_floor)], [
            obj("Bench", [renderer("LabBench", [6, 0.6, 2])], position=[0, 0, 2]),
            obj("Flask", [renderer("Water", [0.8, 1, 0.8])], position=[-2, 0.5, 2]),
        ], id="labRoom", active=False, position=[0, -1, 0]),
        hero,
        effects,
        obj("MergeSound", [sound("merge")], id="mergeSound"),
        obj("ExperimentSound", [sound("experiment")], id="experimentSound"),
        obj("MenuMusic", [sound("menu_theme", play_on_enable=True, loop=True, group="Music")]),
        menu,
        obj("Quit", [comp("Tessivar.MainMenu.UIQuitPanel", id_="quit", panel=ref("quitPanel"),
                          quitButton=ref("quitButton"))]),
        main_canvas,
        tutorial,
        tutorial_canvas,
        obj("LoadFailed", [comp("Tessivar.MainMenu.UILoadFailedPanel", id_="loadFailed",
                                panel=ref("loadFailedPanel"))]),
        message_canvas,
    ])


# --- all of it ---------------------------------------------------------------------------------------------

def build():
    out = Output()
    out.add("materials.json", materials())
    effect_templates(out)
    hero_templates(out)
    enemy_templates(out)
    health_box_template(out)
    element_card(out)
    upgrade_panel(out)
    settings_screen(out)
    config = json.loads((CONTENT / "config" / "game.json").read_text())
    scenes = [row["scene"] for row in config["dungeons"]["dungeons"]]
    for index, scene in enumerate(scenes):
        # A dungeon row without a layout here has a scene authored by hand.
        if scene in DUNGEONS:
            dungeon_scene(out, scene, index, DUNGEONS[scene])
    loading_scene(out)
    launcher_scene(out)
    main_scene(out)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="report files that differ instead of writing")
    args = parser.parse_args()
    out = build()
    differing = []
    for path, text in sorted(out.files.items()):
        target = CONTENT / path
        if target.exists() and target.read_text() == text:
            continue
        differing.append(path)
        if not args.check:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
    if args.check:
        for path in differing:
            print(f"content/{path} differs from what generate_content.py writes")
        return 1 if differing else 0
    # Files it does not write (a scene authored by hand) are left alone.
    print(f"wrote {len(differing)} of the {len(out.files)} files it makes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
