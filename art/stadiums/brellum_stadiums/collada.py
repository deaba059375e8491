"""Writes a Model as a Collada 1.4.1 document with its textures beside it.

Node ids equal their names, since loaders name nodes by either; materials keep their name in the
name attribute, their ids end in "-material" so that no id is used twice. The document's up axis
is y and its unit one scene unit, so a loader takes the coordinates as they are.
"""
import os
from xml.sax.saxutils import escape

from . import png


def _floats(values):
    return " ".join(f"{v:.6g}" for v in values)


def write(model, folder, file_name="model.dae"):
    os.makedirs(folder, exist_ok=True)
    materials = model.materials()
    for m in materials:
        png.write_png(os.path.join(folder, m.file), m.image)
    out = []
    w = out.append
    w('<?xml version="1.0" encoding="utf-8"?>')
    w('<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">')
    w("  <asset><contributor><authoring_tool>brellum stadium generator</authoring_tool></contributor>")
    w('    <unit name="unit" meter="1"/><up_axis>Y_UP</up_axis></asset>')
    w("  <library_images>")
    for m in materials:
        w(f'    <image id="{m.name}-image" name="{m.name}-image"><init_from>{escape(m.file)}</init_from></image>')
    w("  </library_images>")
    w("  <library_effects>")
    for m in materials:
        wrap = "WRAP" if m.repeat else "CLAMP"
        w(f'    <effect id="{m.name}-effect"><profile_COMMON>')
        w(f'      <newparam sid="{m.name}-surface"><surface type="2D"><init_from>{m.name}-image</init_from></surface></newparam>')
        w(f'      <newparam sid="{m.name}-sampler"><sampler2D><source>{m.name}-surface</source>'
          f"<wrap_s>{wrap}</wrap_s><wrap_t>{wrap}</wrap_t><minfilter>LINEAR</minfilter><magfilter>LINEAR</magfilter></sampler2D></newparam>")
        w('      <technique sid="common"><lambert>')
        w(f'        <diffuse><texture texture="{m.name}-sampler" texcoord="UVSET0"/></diffuse>')
        w("      </lambert></technique>")
        w("    </profile_COMMON></effect>")
    w("  </library_effects>")
    w("  <library_materials>")
    for m in materials:
        w(f'    <material id="{m.name}-material" name="{m.name}"><instance_effect url="#{m.name}-effect"/></material>')
    w("  </library_materials>")
    w("  <library_geometries>")
    geo_ids = {}
    for node in model.walk():
        if node.mesh is None or not node.mesh.tris:
            continue
        gid = f"{node.name}-geometry"
        geo_ids[node.name] = gid
        mesh = node.mesh
        pos = [c for p in mesh.positions for c in p]
        uv = [c for t in mesh.uvs for c in t]
        nv = len(mesh.positions)
        w(f'    <geometry id="{gid}" name="{node.name}"><mesh>')
        w(f'      <source id="{gid}-positions"><float_array id="{gid}-positions-array" count="{len(pos)}">{_floats(pos)}</float_array>')
        w(f'        <technique_common><accessor source="#{gid}-positions-array" count="{nv}" stride="3">'
          '<param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>')
        w(f'      <source id="{gid}-uv"><float_array id="{gid}-uv-array" count="{len(uv)}">{_floats(uv)}</float_array>')
        w(f'        <technique_common><accessor source="#{gid}-uv-array" count="{nv}" stride="2">'
          '<param name="S" type="float"/><param name="T" type="float"/></accessor></technique_common></source>')
        w(f'      <vertices id="{gid}-vertices"><input semantic="POSITION" source="#{gid}-positions"/></vertices>')
        w(f'      <triangles material="{mesh.material.name}-symbol" count="{len(mesh.tris)}">')
        w(f'        <input semantic="VERTEX" source="#{gid}-vertices" offset="0"/>')
        w(f'        <input semantic="TEXCOORD" source="#{gid}-uv" offset="0" set="0"/>')
        w(f'        <p>{" ".join(str(i) for t in mesh.tris for i in t)}</p>')
        w("      </triangles>")
        w("    </mesh></geometry>")
    w("  </library_geometries>")
    w('  <library_visual_scenes><visual_scene id="scene" name="scene">')

    def node_xml(node, depth):
        pad = "  " * depth
        w(f'{pad}<node id="{node.name}" name="{node.name}" type="NODE">')
        if any(node.translation):
            w(f"{pad}  <translate>{_floats(node.translation)}</translate>")
        if node.name in geo_ids:
            m = node.mesh.material.name
            w(f'{pad}  <instance_geometry url="#{geo_ids[node.name]}"><bind_material><technique_common>'
              f'<instance_material symbol="{m}-symbol" target="#{m}-material"><bind_vertex_input semantic="UVSET0" input_semantic="TEXCOORD" input_set="0"/>'
              "</instance_material></technique_common></bind_material></instance_geometry>")
        for child in node.children:
            if child.mesh is None or child.name in geo_ids or child.children:
                node_xml(child, depth + 1)
        w(f"{pad}</node>")

    for g in model.groups:
        node_xml(g, 2)
    w("  </visual_scene></library_visual_scenes>")
    w('  <scene><instance_visual_scene url="#scene"/></scene>')
    w("</COLLADA>")
    path = os.path.join(folder, file_name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return path
