"""The scene descriptions: one module per generated scene file, each with
FILE (its name in assets/scenes/), LAYOUT (how its JSON is laid out) and
scene() (its content). build holds the builders every scene uses, jsonfmt
the layouts; scripted_common and first_flow what a group of scenes shares.
tools/gen_scenes.py writes them."""
