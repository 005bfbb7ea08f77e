#include "orlan/html_popup_info_helper.h"

namespace quor::HTMLPopupInfoHelper {

// Names and values reach the page as text only. The URLs are those of our own files.
std::wstring_view XSLGetDefaultContent() {
  return LR"xsl(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <xsl:template match="/FieldsDoc">
    <html>
      <head>
        <title><xsl:value-of select="Title"/></title>
        <style>
          body { margin: 8px; color: #222; font: 13px sans-serif; }
          h1 { margin: 0 0 8px; font-size: 15px; }
          h2 { margin: 12px 0 4px; font-size: 13px; }
          table { width: 100%; border-collapse: collapse; }
          th, td { padding: 3px 8px; border-bottom: 1px solid #dde3e8; text-align: left; vertical-align: top; }
          th { background: #f1f4f7; color: #555; font-weight: normal; }
          td { white-space: pre-wrap; }
          ul { margin: 0; padding-left: 20px; }
          img { max-width: 100%; margin-top: 8px; }
        </style>
      </head>
      <body>
        <xsl:if test="string(Title)"><h1><xsl:value-of select="Title"/></h1></xsl:if>
        <table><xsl:apply-templates select="Fields/*"/></table>
        <xsl:apply-templates select="Attachments"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Field">
    <tr><th><xsl:value-of select="Name"/></th><td><xsl:value-of select="Value"/></td></tr>
  </xsl:template>

  <xsl:template match="StackedField">
    <tr><th><xsl:value-of select="Name"/></th></tr>
    <tr><td><xsl:value-of select="Value"/></td></tr>
  </xsl:template>

  <xsl:template match="Attachments">
    <h2>Attachments</h2>
    <ul><xsl:apply-templates select="Attachment"/></ul>
    <xsl:for-each select="Attachment[Preview]"><img src="{Preview}" alt="{Name}"/></xsl:for-each>
  </xsl:template>

  <xsl:template match="Attachment">
    <li>
      <xsl:choose>
        <xsl:when test="Link"><a href="{Link}"><xsl:value-of select="Name"/></a></xsl:when>
        <xsl:otherwise><xsl:value-of select="Name"/></xsl:otherwise>
      </xsl:choose>
      <xsl:text> (</xsl:text><xsl:value-of select="Size"/><xsl:text> bytes)</xsl:text>
    </li>
  </xsl:template>
</xsl:stylesheet>
)xsl";
}

}  // namespace quor::HTMLPopupInfoHelper
