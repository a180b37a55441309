// A glowing ball that circles the centre of the picture over a dark grid.
vec4 mainImage(vec2 pos, vec2 size)
{
    vec2 uv = (pos - 0.5 * size) / size.y;
    float t = environment.time;
    vec2 centre = 0.25 * vec2(cos(t), sin(1.3 * t));
    float d = length(uv - centre);
    float ball = smoothstep(0.16, 0.12, d);
    float glow = 0.03 / max(d, 0.02);
    vec2 cell = abs(fract(uv * 8.0) - 0.5);
    float grid = smoothstep(0.46, 0.5, max(cell.x, cell.y));
    vec3 colour = vec3(0.02, 0.03, 0.08) + grid * vec3(0.0, 0.35, 0.45);
    colour += ball * vec3(0.95, 0.2, 0.75) + glow * vec3(0.3, 0.6, 1.0);
    return vec4(min(colour, vec3(1.0)), 1.0);
}
