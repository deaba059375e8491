"""Generators of the stadium models, the grid texture and the ball pictures."""
