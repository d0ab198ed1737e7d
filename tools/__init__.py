"""The project's generators, run as modules from the project's folder:
python3 -m tools.make_models.make_models Model, python3 -m tools.make_corpus.make_corpus OUT test."""
